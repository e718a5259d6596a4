#pragma once

#include "core/strings/String.h"

#include <iosfwd>

class TOutMsg;

// Writing an outgoing message into the file that is handed to the transport,
// and into a draft file. Each layout is a step of its own so that the PGP
// layouts take their place beside the plain one.

// The user's full name (UUPC Name) as UTF-8.
String UserFullName();
// The From value: the full name as a phrase and the user's address.
String SenderField();

// Fills in From and puts the UTF-8 texts of Subject, To and CC into their
// header form, encoded words where they are not ASCII (this changes the
// message's own fields).
void PrepareAddressFields(TOutMsg& message);

// Asks for the pass phrase a message to be signed needs (when PGP is there;
// without it the signed layout refuses the message); false when cancelled.
bool AskPassPhraseToSign(const TOutMsg& message);

// Writes the outgoing file for the message into a new work file, whose path
// is returned in path: SendResult::HandedOver when it was written,
// SendResult::NotHandedOver when not (path is then empty; a file that could
// not be written whole is reported with the file error).
int AssembleOutgoingFile(TOutMsg& message, String& path);

// The layouts; each returns whether the file was written.
bool WritePlainLayout(TOutMsg& message, std::ostream& out);
bool WriteSignedLayout(TOutMsg& message, std::ostream& out);
bool WriteEncryptedLayout(TOutMsg& message, std::ostream& out);

// The Multipart/Mixed head that precedes the text part when there are
// attachments; sets the message's boundary.
void WriteMixedHead(TOutMsg& message, std::ostream& out);
// Each attachment framed by its delimiter line, then the closing one;
// nothing without attachments. lineEnd goes before the first delimiter.
void WriteAttachments(TOutMsg& message, std::ostream& out, const char* lineEnd);
// The body, encoded as its class and the quoted-printable flag ask.
void WriteBody(const TOutMsg& message, std::ostream& out);

// Writes the message as a draft file at path (no PGP processing).
bool WriteDraftFile(TOutMsg& message, const SubString& path);

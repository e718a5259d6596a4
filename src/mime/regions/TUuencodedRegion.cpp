/*
 * Presents a uuencoded file found in a text body as an attachment. The type is guessed once, from
 * the file name's extension, when the region is made, and serves both the viewer check and the
 * content type. Writing decodes the region's own lines read through a message stream. The view
 * shows one attachment row, and a reply gets no text from the region.
 */
#include "mime/regions/TUuencodedRegion.h"

#include "core/diagnostics/PendingError.h"
#include "mime/entities/TViewBuilder.h"
#include "mime/regions/Uuencode.h"
#include "mime/streams/ihstream.h"
#include "mime/viewers/MimeViewers.h"
#include "platform/files/FileSystem.h"

namespace {
constexpr int NoViewerText = 4136;
} // namespace

TUuencodedRegion::TUuencodedRegion(TRegionSet& set, Position start, Position end,
                                   const SubString& fileName)
    : TMessageRegion(set, start, end), fileName(fileName),
      guessedType(TypeOfExtension(FileExtension(fileName)))
{
}

bool TUuencodedRegion::IsViewable()
{
    // Viewer kinds from AssociatedViewer upward count as viewable; below that, the pending error
    // is set with the guessed type.
    if (LookupViewerKind(guessedType) >= AssociatedViewer)
        return true;
    SetPendingError(NoViewerText, guessedType);
    return false;
}

String TUuencodedRegion::GetContentType()
{
    return guessedType;
}

String TUuencodedRegion::GetFileName()
{
    return fileName;
}

bool TUuencodedRegion::WriteTo(std::ostream& out)
{
    imsgstream in(*this);
    DecodeUuencoded(in, out);
    return true;
}

bool TUuencodedRegion::ViewAsAttachment(TViewBuilder& view, TViewBox* box, const SubString&)
{
    view.AddAttachmentRow(box, *this, fileName + " (uuencoded)");
    return true;
}

void TUuencodedRegion::AppendTextTo(String&, bool) {}

#include "FolderListing.h"
#include "MessageView.h"
#include "Verbs.h"

#include "compose/assembly/OutgoingFile.h"
#include "compose/message/TForwardMsg.h"
#include "compose/message/TNewsOutMsg.h"
#include "compose/message/TReceiptMsg.h"
#include "compose/message/TReplyMsg.h"
#include "compose/submission/MailSubmission.h"
#include "compose/submission/SendChecks.h"
#include "core/dates/DateTime.h"
#include "core/strings/Ansi.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/message/TRFC822Msg.h"
#include "news/articles/TNewsMsg.h"
#include "news/spool/TNewsFolderSet.h"
#include "news/spool/TNewsgroupFolders.h"
#include "pgp/TPGP.h"
#include "store/folders/TFolderSet.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class TAction
{
    None,
    Print,
    Hold,
    Send
};

// What the command line asks for, as the compose window's fields would hold it.
struct TComposeRequest
{
    std::string kind;
    std::optional<String> to;
    std::optional<String> cc;
    std::optional<String> subject;
    const char* bodyFile = nullptr;
    std::optional<std::string> body; // the body file's text, once read
    std::vector<String> attachments;
    bool send8Bit = false;
    bool wantReceipt = false;
    bool sign = false;
    bool encrypt = false;
    std::optional<String> groups; // display names, separated by commas
    std::optional<String> keywords;
    std::optional<String> summary;
    std::optional<String> expires;
    TAction action = TAction::None;
    int status = 0;
};

constexpr char Usage[] = "usage: vormel-tool compose KIND [FOLDER ROW] [OPTIONS] "
                         "(--print | --hold | --send)\n";

bool NeedsSource(const std::string& kind)
{
    return kind == "reply" || kind == "forward" || kind == "resend" || kind == "receipt" ||
           kind == "followup";
}

using TTextField = std::optional<String> TComposeRequest::*;

// The field an option with a text fills; null for other options.
TTextField TextOption(const std::string& option)
{
    static const std::pair<const char*, TTextField> options[] = {
        {"--to", &TComposeRequest::to},
        {"--cc", &TComposeRequest::cc},
        {"--subject", &TComposeRequest::subject},
        {"--groups", &TComposeRequest::groups},
        {"--keywords", &TComposeRequest::keywords},
        {"--summary", &TComposeRequest::summary},
        {"--expires", &TComposeRequest::expires},
    };
    for (const auto& [name, field] : options) {
        if (option == name)
            return field;
    }
    return nullptr;
}

// Reads the options after the kind and its source; false on a mistake.
bool ParseOptions(int argc, char** argv, int first, TComposeRequest& request)
{
    for (int i = first; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        TAction action = TAction::None;
        if (option == "--print")
            action = TAction::Print;
        else if (option == "--hold")
            action = TAction::Hold;
        else if (option == "--send")
            action = TAction::Send;
        if (action != TAction::None) {
            if (request.action != TAction::None)
                return false;
            request.action = action;
        } else if (option == "--8bit") {
            request.send8Bit = true;
        } else if (option == "--receipt") {
            request.wantReceipt = true;
        } else if (option == "--sign") {
            request.sign = true;
        } else if (option == "--encrypt") {
            request.encrypt = true;
        } else if (!hasValue) {
            return false;
        } else if (TTextField field = TextOption(option)) {
            request.*field = TextToUtf8(argv[++i]);
        } else if (option == "--body") {
            request.bodyFile = argv[++i];
        } else if (option == "--attach") {
            request.attachments.push_back(argv[++i]);
        } else {
            return false;
        }
    }
    return request.action != TAction::None;
}

// The body file's text with every line end made CR LF; false when it cannot be read.
bool ReadBody(const char* file, std::string& body)
{
    std::string text;
    if (std::strcmp(file, "-") == 0) {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "vormel-tool: cannot read %s\n", file);
            return false;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    body.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            body += '\r';
        body += text[i];
    }
    return true;
}

std::unique_ptr<TOutMsg> NewMessage(const std::string& kind, TRFC822Msg* source)
{
    if (kind == "new")
        return std::make_unique<TOutMsg>();
    if (kind == "post")
        return std::make_unique<TNewsOutMsg>();
    if (kind == "followup") {
        auto* article = dynamic_cast<TNewsMsg*>(source);
        if (!article)
            return nullptr;
        return std::make_unique<TNewsOutMsg>(*article, TArticleForm::FollowUp);
    }
    if (kind == "reply")
        return std::make_unique<TReplyMsg>(*source);
    if (kind == "forward")
        return std::make_unique<TForwardMsg>(*source);
    if (kind == "resend")
        return std::make_unique<TOutMsg>(*source);
    return std::make_unique<TReceiptMsg>(*source);
}

// The field as the compose window shows it for editing: decoded to UTF-8,
// with the charset it came in; names in addresses as phrases.
void DecodeForEditing(String& field, String& charset, bool addresses = false)
{
    String text;
    if (DecodeHeaderText(field, text, charset))
        field = addresses ? AddressTextToUtf8(field) : HeaderTextToUtf8(field);
}

// Prints the outgoing file as Send would assemble it, asking for the pass
// phrase first as Send does; false when it was not made.
bool PrintOutgoingFile(TOutMsg& message)
{
    if (!AskPassPhraseToSign(message))
        return false;
    String path;
    const int assembled = AssembleOutgoingFile(message, path);
    TPGP::ForgetPassPhrase();
    if (assembled != SendResult::HandedOver)
        return false;
    std::ifstream in(path.CStr(), std::ios::binary);
    std::cout << in.rdbuf();
    std::cout.flush();
    std::remove(path.CStr());
    return true;
}

// The newsgroups the Post window offers: those that allow posting, and for
// a follow-up only the article's. The article's own groups come selected.
void OfferGroups(const TNewsOutMsg& article, TFolderSet& set, std::vector<TNewsFolder*>& offered,
                 std::vector<bool>& selected)
{
    std::vector<String> names;
    for (String rest = article.to; !rest.IsEmpty();)
        names.push_back(String::NextToken(rest, " ,"));
    for (TNewsFolder* group : NewsOf(set).Groups()) {
        if (!group->PostingAllowed())
            continue;
        bool named = false;
        for (const String& name : names)
            named = named || std::strcmp(name.CStr(), group->Name().CStr()) == 0;
        if (named || article.GetKind() != OutKind::FollowUp) {
            offered.push_back(group);
            selected.push_back(named);
        }
    }
}

// Chooses the article's groups as the Post window does, the names given
// (letter case ignored) in place of the selection; false when a name is
// not offered.
bool ChooseGroups(TNewsOutMsg& article, TFolderSet& set, const std::optional<String>& chosen)
{
    std::vector<TNewsFolder*> offered;
    std::vector<bool> selected;
    OfferGroups(article, set, offered, selected);
    if (chosen) {
        selected.assign(offered.size(), false);
        for (String rest = *chosen; !rest.IsEmpty();) {
            const String name = String(String::NextToken(rest, ",").Trim());
            size_t i = 0;
            while (i < offered.size() && !(offered[i]->Name() == name))
                ++i;
            if (i == offered.size()) {
                std::fprintf(stderr, "vormel-tool: no newsgroup to post to named %s\n",
                             name.CStr());
                return false;
            }
            selected[i] = true;
        }
    }
    String names;
    article.groups.clear();
    for (size_t i = 0; i < offered.size(); ++i) {
        if (selected[i]) {
            names += "," + offered[i]->Name();
            article.groups.push_back(offered[i]);
        }
    }
    article.to = names.Mid(1);
    return true;
}

// The Post window's own fields: summary, keywords, expiry and groups.
bool FillArticleFields(TNewsOutMsg& article, TFolderSet& set, const TComposeRequest& request)
{
    DecodeForEditing(article.summary, article.summaryCharset);
    article.keywords = HeaderTextToUtf8(article.keywords);
    if (request.summary)
        article.summary = *request.summary;
    if (request.keywords)
        article.keywords = *request.keywords;
    if (request.expires)
        article.expires = ParseUserDate(*request.expires);
    return ChooseGroups(article, set, request.groups);
}

// Builds the message and fills in the fields as the compose window would;
// null, with the status set, when that failed.
std::unique_ptr<TOutMsg> MakeMessage(TRFC822Msg* source, TFolderSet& set, TComposeRequest& request)
{
    std::unique_ptr<TOutMsg> message = NewMessage(request.kind, source);
    if (!message) {
        std::fprintf(stderr, "vormel-tool: the row is no news article\n");
        request.status = ToolFailure;
        return nullptr;
    }
    // A follow-up's "to" holds newsgroups, which the Post window shows as they are.
    const bool addresses = !dynamic_cast<TNewsOutMsg*>(message.get());
    DecodeForEditing(message->to, message->toCharset, addresses);
    DecodeForEditing(message->cc, message->ccCharset, addresses);
    DecodeForEditing(message->subject, message->subjectCharset);
    if (request.to)
        message->to = *request.to;
    if (request.cc)
        message->cc = *request.cc;
    if (request.subject)
        message->subject = *request.subject;
    for (const String& path : request.attachments) {
        if (!TAttachedFile::CanAttach(path)) {
            request.status = 1;
            return nullptr;
        }
        message->attachments.AddTail(new TAttachedFile(path, false));
    }
    message->send8Bit = request.send8Bit;
    message->wantReceipt = request.wantReceipt;
    message->sign = request.sign;
    message->encrypt = request.encrypt;
    if (auto* article = dynamic_cast<TNewsOutMsg*>(message.get());
        article && !FillArticleFields(*article, set, request)) {
        request.status = ToolFailure;
        return nullptr;
    }
    // The body file is read once: standard input cannot be read again.
    if (request.bodyFile && !request.body) {
        std::string body;
        if (!ReadBody(request.bodyFile, body)) {
            request.status = ToolFailure;
            return nullptr;
        }
        request.body = std::move(body);
    }
    message->SetBody(request.body ? *request.body : message->GetBodyText());
    return message;
}

// An article that was not handed over is held as a draft, to be sent again
// from there: the Post window would have stayed open with it.
void KeepArticle(TRFC822Msg* source, TFolderSet& set, TComposeRequest& request)
{
    const int status = request.status;
    std::unique_ptr<TOutMsg> kept = MakeMessage(source, set, request);
    request.status = status;
    String path;
    if (kept && HoldDraft(*kept, path) == SendResult::HandedOver)
        std::fprintf(stderr, "vormel-tool: the article was kept as draft %s\n",
                     AnsiToUtf8(path).CStr());
}

// Builds the message, fills in the fields as the compose window would, and
// does what was asked; the result goes into request.status.
void Compose(TRFC822Msg* source, TFolderSet& set, void* context)
{
    auto& request = *static_cast<TComposeRequest*>(context);
    std::unique_ptr<TOutMsg> message = MakeMessage(source, set, request);
    if (!message)
        return;
    // What Send would refuse is refused here too, before anything is written;
    // a message printed to look at may still lack its recipient.
    if (request.action != TAction::Hold &&
        !CheckBeforeSending(*message, request.action == TAction::Send)) {
        request.status = ToolFailure;
        return;
    }
    int result = SendResult::NotHandedOver;
    if (request.action == TAction::Print) {
        result = PrintOutgoingFile(*message) ? SendResult::HandedOver : SendResult::NotHandedOver;
    } else if (request.action == TAction::Hold) {
        String path;
        result = HoldDraft(*message, path);
        std::printf("%s\n", AnsiToUtf8(path).CStr());
    } else {
        result = message->Send();
        if (result != SendResult::HandedOver && dynamic_cast<TNewsOutMsg*>(message.get()))
            KeepArticle(source, set, request);
    }
    request.status = result == SendResult::HandedOver ? 0 : 1;
}

void ComposeFrom(TRFC822Msg& source, TFolderSet& set, void* context)
{
    Compose(&source, set, context);
}

} // namespace

// Writes a message as the Send window would: a new one, or one made from a
// folder row, then prints its outgoing file, holds it as a draft or sends it.
int RunComposeVerb(int argc, char** argv)
{
    TComposeRequest request;
    if (argc >= 2)
        request.kind = argv[1];
    const bool needsSource = NeedsSource(request.kind);
    const int first = needsSource ? 4 : 2;
    if ((request.kind != "new" && request.kind != "post" && !needsSource) || argc < first ||
        !ParseOptions(argc, argv, first, request)) {
        std::fprintf(stderr, "%s", Usage);
        return ToolFailure;
    }
    if (needsSource)
        return WithFolderRow(argv[2], argv[3], ComposeFrom, &request) ? request.status
                                                                      : ToolFailure;
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    if (!BuildToolFolderSet(set))
        return ToolFailure;
    Compose(nullptr, set, &request);
    return request.status;
}

#pragma once

#include "mime/entities/TViewBuilder.h"

#include <memory>
#include <string>
#include <vector>

// A view written as text, one item per line, indented by two spaces per box
// level: "box"; "header LABEL: VALUE"; "text CHARSET CODEPAGE QP" followed by
// the text's lines, each as "| " and the line; "attachment CONTENT-TYPE |
// DESCRIPTION | TYPE-DESCRIPTION"; "picture WIDTHxHEIGHT BPP". Texts are
// decoded and written in UTF-8. It also keeps the registry of entities in the
// order the viewer would give them their buttons.
class TTextViewBuilder : public TViewBuilder
{
public:
    TTextViewBuilder();
    ~TTextViewBuilder() override;

    TViewBox* AddPartBox(TViewBox* box, TMessageBase& entity) override;
    void AddHeaderLine(TViewBox* box, const SubString& label, const SubString& value) override;
    void AddTextView(TViewBox* box, ihstream& text, const SubString& charset, int codePage,
                     bool quotedPrintable, bool links) override;
    void AddAttachmentRow(TViewBox* box, TMessageBase& entity,
                          const SubString& description) override;
    void AddPicture(TViewBox* box, TMessageBase& entity, TMemoryBlock picture) override;

    const std::string& Text() const { return text; }
    // The registered entities; null for a text view's entry.
    const std::vector<TMessageBase*>& Registry() const { return registry; }

private:
    void StartLine(TViewBox* box);

    std::string text;
    std::vector<TMessageBase*> registry;
    std::vector<std::unique_ptr<TViewBox>> boxes;
};

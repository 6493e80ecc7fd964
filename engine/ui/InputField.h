#pragma once

#include <memory>  // before Event.h, which uses shared_ptr without including it
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// An editable line of text. Pressing it focuses it; while focused, typed text is appended (filtered by
// the content type, capped at characterLimit code points, invalid UTF-8 and control characters
// dropped), Backspace removes the last character, Return ends the edit (or adds a line when multi-line),
// Escape ends it restoring the text it had when focused. Ending the edit, also by pressing elsewhere,
// raises onEndEdit.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
    enum class LineType { SingleLine, MultiLineNewline };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (capped at the limit) and raises onValueChanged when it changed.
    void setText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int n) { characterLimit_ = n < 0 ? 0 : n; }
    ContentType contentType() const { return contentType_; }
    void setContentType(ContentType t) { contentType_ = t; }
    LineType lineType() const { return lineType_; }
    void setLineType(LineType t) { lineType_ = t; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool v) { readOnly_ = v; }
    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* t) {
        textComponent_ = t;
        Refresh();
    }
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* g) {
        placeholder_ = g;
        Refresh();
    }
    bool isFocused() const { return focused_; }
    // Whether the selected object is a field taking typed keys now: key shortcuts stay out of its way.
    static bool AnyFocused();

    void ActivateInputField();
    void DeactivateInputField();

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData&) override {}
    void OnDeselect() override;

    // Code points in a UTF-8 string (invalid bytes count as one each).
    static std::size_t CodePointCount(const std::string& s);

private:
    std::string Filter(const std::string& typed) const;
    bool Accepts(const std::string& current, const std::string& ch) const;
    void Change(std::string value, bool notify);
    void Refresh();

    std::string text_;
    std::string original_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    bool readOnly_ = false;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    float caretTime_ = 0.f;
};

}  // namespace engine

/*
 * Turns the keys typed in a frame into edits of one string, shown through a text component and a
 * placeholder. Typed input passes Filter, which asks Accepts about each code point, then Change,
 * which caps, stores and announces it; text set from code enters at Change and so skips the
 * content type. focused_ gates Update, and an ending edit clears it before raising onEndEdit, so
 * one edit raises that event once.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// Splits UTF-8 into whole code points, dropping malformed sequences.
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length: 0xC3 >> 5 is 0x6, so two bytes. A continuation byte such
        // as 0x80 matches no case and gets 0.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        }
        // Only one byte is skipped, so a good character after a broken sequence survives: E2 41
        // loses E2 and keeps "A".
        if (!ok) {
            ++i;
            continue;
        }
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}
}  // namespace

std::size_t InputField::CodePointCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

bool InputField::Accepts(const std::string& current, const std::string& ch) const {
    if (ch.size() == 1) {
        const char c = ch[0];
        // Control characters are settled before the content type, so a multi-line number field
        // still takes a newline.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return c == '\n' && lineType_ == LineType::MultiLineNewline;
        }
        switch (contentType_) {
            case ContentType::IntegerNumber:
                return (c >= '0' && c <= '9') || (c == '-' && current.empty());
            case ContentType::DecimalNumber:
                return (c >= '0' && c <= '9') || (c == '-' && current.empty()) ||
                       (c == '.' && current.find('.') == std::string::npos);
            case ContentType::Alphanumeric:
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            case ContentType::Standard:
                return true;
        }
    }
    // Code points of several bytes end up here, and only Standard takes them.
    return contentType_ == ContentType::Standard;
}

std::string InputField::Filter(const std::string& typed) const {
    // Each code point is tested against the text built so far, so "1.2.3" typed into an empty
    // decimal field gives "1.23".
    std::string out = text_;
    for (const std::string& cp : CodePoints(typed)) {
        if (characterLimit_ > 0 && CodePointCount(out) >= std::size_t(characterLimit_)) {
            break;
        }
        if (Accepts(out, cp)) {
            out += cp;
        }
    }
    return out;
}

void InputField::Change(std::string value, bool notify) {
    // Capped again here because setText does not go through Filter. Text within the limit is kept
    // byte for byte; a limit of 0 means none.
    if (characterLimit_ > 0) {
        const auto cps = CodePoints(value);
        if (cps.size() > std::size_t(characterLimit_)) {
            value.clear();
            for (int i = 0; i < characterLimit_; ++i) {
                value += cps[i];
            }
        }
    }
    if (value == text_) {
        Refresh();
        return;
    }
    // Stored and shown before the event, so a listener that reads text() finds the new value.
    text_ = std::move(value);
    Refresh();
    if (notify) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::setText(const std::string& value) {
    Change(value, true);
}
void InputField::SetTextWithoutNotify(const std::string& value) {
    Change(value, false);
}

void InputField::Refresh() {
    if (Text* t = textComponent_.get()) {
        // The caret shows for the first half of each second: at 1.3 it is drawn, at 1.7 not. It is
        // added to the displayed copy and never enters text_.
        const bool caret = focused_ && std::fmod(caretTime_, 1.f) < 0.5f;
        t->setText(caret ? text_ + "|" : text_);
    }
    if (Graphic* p = placeholder_.get()) {
        p->setEnabled(text_.empty() && !focused_);
    }
}

void InputField::ActivateInputField() {
    // Pressing a field already being edited stops here, so original_ keeps the text from the start
    // of the edit.
    if (focused_ || readOnly_ || !IsInteractable()) {
        return;
    }
    focused_ = true;
    // A field focused by code is the selection too, so key handlers elsewhere see that it takes keys.
    if (EventSystem::Get().currentSelectedGameObject() != gameObject()) {
        Select();
    }
    original_ = text_;
    caretTime_ = 0.f;
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    focused_ = false;
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) {
        return;
    }
    Engine& e = Engine::Get();
    Input& in = e.GetSystem<Input>();
    caretTime_ += e.time().unscaledDeltaTime();
    if (in.GetKeyDown(KeyCode::Escape)) {
        // Cleared first, so that Change redraws without the caret and the deselection below finds
        // no edit left to end in DeactivateInputField.
        focused_ = false;
        Change(original_, true);
        onEndEdit.Invoke(text_);
        if (EventSystem::Get().currentSelectedGameObject() == gameObject()) {
            EventSystem::Get().SetSelectedGameObject(nullptr);
        }
        return;
    }
    if (!in.inputString().empty()) {
        // Typed text goes in before Backspace is looked at, so with both in one frame Backspace
        // removes the newest character.
        Change(Filter(in.inputString()), true);
    }
    if (in.GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        auto cps = CodePoints(text_);
        cps.pop_back();
        std::string s;
        for (const auto& cp : cps) {
            s += cp;
        }
        Change(s, true);
    }
    if (in.GetKeyDown(KeyCode::Return)) {
        if (lineType_ == LineType::MultiLineNewline) {
            Change(Filter("\n"), true);
        } else {
            DeactivateInputField();
            if (EventSystem::Get().currentSelectedGameObject() == gameObject()) {
                EventSystem::Get().SetSelectedGameObject(nullptr);
            }
            return;
        }
    }
    // Runs even in a frame without keys, since the caret's blink depends on it.
    Refresh();
}

bool InputField::AnyFocused() {
    Engine* engine = Engine::Current();
    auto* events = engine ? engine->FindSystem<EventSystem>() : nullptr;
    // The field is found through the selection, so without an engine, an event system or a
    // selected object the answer is false.
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field != nullptr && field->isFocused();
}

}  // namespace engine

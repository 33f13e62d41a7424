/*
 * Edits one line of text from the frame's typing, pointer presses and drags. Edits change text_
 * and the byte offsets caret_ and anchor_, between which the selection lies; Refresh then builds
 * shown_, the text with any unfinished composition inserted, and hands it to the text component.
 * Typing is taken only while the field is focused, and focusing one field first ends the edit of
 * the other. Populate measures shown_, scrolls it to keep the caret in view, and draws the
 * selection and the caret.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/text/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/FieldText.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "engine/ui/Utf8.h"

namespace eng {

// Invalid UTF-8 is refused outright and leaves the field as it was, whereas valid characters that
// a field drops are removed silently. The caret goes to the end, since old offsets may not fit the
// new text.
Status InputField::SetTextWithoutNotify(std::string_view text) {
    const std::size_t bad = utf8::FirstInvalid(text);
    if (bad != std::string_view::npos)
        return Fail("input field '" + Object().Name() + "': text refused, not valid UTF-8 at byte " +
                    std::to_string(bad));
    text_ = CleanFieldText(text, static_cast<std::size_t>(characterLimit_));
    composition_.clear();
    caret_ = anchor_ = text_.size();
    Refresh();
    return {};
}

Status InputField::SetText(std::string_view text) {
    const std::string before = text_;
    Status status = SetTextWithoutNotify(text);
    // Compared after cleaning, so setting "ab" plus a tab over "ab" raises no event.
    if (status && text_ != before) onValueChanged.Invoke(text_);
    return status;
}

// A negative limit becomes 0, which means no limit. Text that is too long loses its end, and both
// offsets are pulled back so that they stay inside it.
void InputField::SetCharacterLimit(int characters) {
    characterLimit_ = std::max(0, characters);
    if (characterLimit_ == 0 || utf8::Count(text_) <= static_cast<std::size_t>(characterLimit_)) return;
    text_.resize(utf8::PrefixBytes(text_, static_cast<std::size_t>(characterLimit_)));
    caret_ = std::min(caret_, text_.size());
    anchor_ = std::min(anchor_, text_.size());
    Changed();
}

// Callers count characters while caret_ counts bytes: after a single two-byte character caret_ is
// 2 and this returns 1.
std::size_t InputField::CaretPosition() const {
    return utf8::Count(std::string_view(text_).substr(0, caret_));
}
std::size_t InputField::SelectionAnchor() const {
    return utf8::Count(std::string_view(text_).substr(0, anchor_));
}
std::string InputField::SelectedText() const {
    const auto [from, to] = std::minmax(caret_, anchor_);
    return text_.substr(from, to - from);
}
// FROM becomes the anchor and TO the caret, so Select(5, 2) selects the same text as Select(2, 5)
// but leaves the caret at its left end.
void InputField::Select(std::size_t from, std::size_t to) {
    anchor_ = utf8::PrefixBytes(text_, from);
    caret_ = utf8::PrefixBytes(text_, to);
    ShowCaret();
}

void InputField::ActivateInputField() {
    if (focused_) return;
    UiService& ui = UiService::Of(GetWorld());
    // The other field must finish before this one starts: its deactivation switches text entry
    // off, which would otherwise undo the switch-on below.
    if (auto* other = dynamic_cast<InputField*>(ui.TextFocus()); other && other != this) other->DeactivateInputField();
    ui.SetTextFocus(this);
    focused_ = true;
    ShowCaret();
    Input::SetTextEntryActive(true);
    if (const RectTransform* rect = GetComponent<RectTransform>()) {
        glm::vec2 corners[4];
        rect->GetWorldCorners(corners);
        glm::vec2 lo = corners[0], hi = corners[0];
        for (const glm::vec2& c : corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
        Input::SetTextInputArea(lo, hi);
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before anything else, so a call back into this method from the end-edit handler
    // returns at once. An unfinished composition is discarded, while the committed text is kept.
    focused_ = false;
    composition_.clear();
    anchor_ = caret_;
    Refresh();
    // Only the field with the focus is focused (taking it ends the others' edits), so typing
    // stops with it. Looked up, not made: a world being torn down keeps what it has.
    if (auto* ui = GetWorld().GetService<UiService>(); ui && ui->TextFocus() == this) ui->SetTextFocus(nullptr);
    Input::SetTextEntryActive(false);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(const PointerEventData& data) {
    pressedThisFrame_ = true;
    ActivateInputField();
    // Needed as well as the call inside ActivateInputField, which returns early when the field
    // already has the focus.
    ShowCaret();
    const std::size_t at = CaretAt(data.position, data.pressEventCamera);
    if (at != std::string::npos) caret_ = anchor_ = at;
}

// A pointer dragged beyond either end of the text still gives a position, the first or the last,
// so the selection can be pulled right to the edge.
void InputField::OnDrag(const PointerEventData& data) {
    if (!focused_) return;
    const std::size_t at = CaretAt(data.position, data.pressEventCamera);
    if (at != std::string::npos) caret_ = at;  // the anchor stays where the press put it
    ShowCaret();
}

void InputField::OnFrame() {
    // The field's own press has to arrive before this runs: pressedThisFrame_ is what tells it
    // from a press elsewhere.
    if (!focused_) return;
    // A press anywhere else this frame takes the focus away.
    if (!pressedThisFrame_)
        for (const PointerEvent& e : Input::PointerEvents())
            if (e.phase == enPointerPhase::DOWN) {
                DeactivateInputField();
                return;
            }
    pressedThisFrame_ = false;
    for (const TextEditEvent& edit : Input::TextEditsThisFrame()) {
        if (!focused_) break;  // Enter or Escape ended the edit: the rest of the frame's typing is not ours
        Apply(edit);
    }
}

void InputField::OnCreate() {
    // Scrolled text runs past the rectangle, so the field needs a mask to cut it; one already
    // present is kept.
    if (!GetComponent<RectMask>()) Object().AddComponent<RectMask>();
}

// Ending an edit twice does nothing, so being disabled and then destroyed raises the end-edit
// event once at most.
void InputField::OnDisable() {
    DeactivateInputField();
}
void InputField::OnDestroy() {
    DeactivateInputField();
}

void InputField::ShowCaret() {
    caretShownAt_ = Time::RealTimeSinceStart();
}

void InputField::Apply(const TextEditEvent& edit) {
    ShowCaret();
    switch (edit.kind) {
        case TextEditEvent::enKind::TEXT:
            composition_.clear();  // committed text replaces the composition it came from
            // A successful Insert refreshes through Changed. A failed one does not, and the
            // cleared composition would stay on screen without this Refresh.
            if (!Insert(edit.text, "typed")) Refresh();
            return;
        case TextEditEvent::enKind::COMPOSITION: {
            const std::size_t bad = utf8::FirstInvalid(edit.text);
            if (bad != std::string::npos) {
                Log::Warning("ui", "input field '" + Object().Name() +
                                       "': composition refused, not valid UTF-8 at byte " + std::to_string(bad));
                return;
            }
            if (!edit.text.empty() && HasSelection()) EraseSelection();
            // The character limit is not applied to a composition; Insert applies it when the text
            // is committed.
            composition_ = CleanFieldText(edit.text);
            Refresh();
            return;
        }
        case TextEditEvent::enKind::KEY:
            ApplyKey(edit.key, edit.shift);
            return;
    }
}

void InputField::ApplyKey(enEditKey key, bool shift) {
    if (!composition_.empty()) return;  // the input method is using the keys
    switch (key) {
        case enEditKey::LEFT:
            // Without shift, an arrow key collapses the selection to the edge on its side instead
            // of moving one character on from the caret.
            if (HasSelection() && !shift) return MoveCaret(std::min(caret_, anchor_), false);
            return MoveCaret(utf8::Previous(text_, caret_), shift);
        case enEditKey::RIGHT:
            if (HasSelection() && !shift) return MoveCaret(std::max(caret_, anchor_), false);
            return MoveCaret(utf8::Next(text_, caret_), shift);
        case enEditKey::HOME:
            return MoveCaret(0, shift);
        case enEditKey::END:
            return MoveCaret(text_.size(), shift);
        case enEditKey::BACKSPACE:
            if (HasSelection()) return EraseSelection(), Changed();
            if (caret_ > 0) DeleteRange(utf8::Previous(text_, caret_), caret_);
            return;
        case enEditKey::DELETE:
            if (HasSelection()) return EraseSelection(), Changed();
            if (caret_ < text_.size()) DeleteRange(caret_, utf8::Next(text_, caret_));
            return;
        case enEditKey::SELECT_ALL:
            anchor_ = 0, caret_ = text_.size();
            return;
        case enEditKey::COPY:
            if (HasSelection()) Input::SetClipboardText(SelectedText());
            return;
        case enEditKey::CUT:
            if (!HasSelection()) return;
            Input::SetClipboardText(SelectedText());
            EraseSelection();
            return Changed();
        case enEditKey::PASTE:
            Insert(Input::ClipboardText(), "pasted");
            return;
        // Both keys end the edit in the same way: Escape does not bring back the earlier text.
        case enEditKey::ENTER:
        case enEditKey::ESCAPE:
            DeactivateInputField();
            return;
    }
}

// Replaces the selection, or inserts at the caret when there is none. Returns false when nothing
// changed, in which case neither Refresh nor the change event has run.
bool InputField::Insert(std::string_view typed, const char* what) {
    const std::size_t bad = utf8::FirstInvalid(typed);
    if (bad != std::string::npos) {
        Log::Warning("ui", "input field '" + Object().Name() + "': " + what +
                               " text refused, not valid UTF-8 at byte " + std::to_string(bad));
        return false;
    }
    std::string clean = CleanFieldText(typed);
    // std::minmax returns references, so from and to are caret_ and anchor_ themselves. Read them
    // before assigning to either offset.
    const auto [from, to] = std::minmax(caret_, anchor_);
    if (characterLimit_ > 0) {
        const std::size_t kept = utf8::Count(text_) - utf8::Count(std::string_view(text_).substr(from, to - from));
        // The selected characters are about to go, so they free their room: with a limit of 10 and
        // 8 characters, 3 of them selected, 5 are kept and 5 may come in. The min stops the
        // unsigned subtraction from wrapping when the text already exceeds the limit.
        const std::size_t room =
            static_cast<std::size_t>(characterLimit_) - std::min<std::size_t>(kept, characterLimit_);
        clean.resize(utf8::PrefixBytes(clean, room));
    }
    // An empty insertion still goes ahead over a selection and deletes it.
    if (clean.empty() && from == to) return false;
    text_.replace(from, to - from, clean);
    caret_ = anchor_ = from + clean.size();
    Changed();
    return true;
}

// Neither refreshes nor notifies, unlike DeleteRange, so that a caller can put more changes under
// one notification.
void InputField::EraseSelection() {
    const auto [from, to] = std::minmax(caret_, anchor_);
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
}

void InputField::DeleteRange(std::size_t from, std::size_t to) {
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
    Changed();
}

void InputField::MoveCaret(std::size_t to, bool extend) {
    caret_ = to;
    if (!extend) anchor_ = to;
}

void InputField::Changed() {
    Refresh();
    onValueChanged.Invoke(text_);
}

// The composition goes into shown_ only, so text_ and the events carry committed text alone. The
// placeholder also hides while there is just a composition.
void InputField::Refresh() {
    shown_ = text_;
    if (!composition_.empty()) shown_.insert(std::min(caret_, shown_.size()), composition_);
    if (Text* t = textComponent.Get()) t->text = shown_;
    if (Text* p = placeholder.Get()) p->SetEnabled(shown_.empty());
}

// Fills M with the font and the line's position inside the text's box, in the box's units. Returns
// false without a text component, a positive font size or a font.
bool InputField::MeasureShown(Measure& m, const RectFrame& textFrame) const {
    const Text* t = textComponent.Get();
    if (!t || !(t->fontSize > 0.0f)) return false;
    m.atlas = UiService::Of(GetWorld()).Font(t->fontSize * textFrame.PixelScale());
    if (!m.atlas) return false;
    // The font is requested at its size on screen and scaled back: size 20 at a pixel scale of 2
    // asks for 40, and a 40-pixel atlas then gives 0.5 units a pixel.
    m.toUnits = t->fontSize / static_cast<float>(m.atlas->PixelSize());
    m.lineHeight = m.atlas->LineHeight() * m.toUnits;
    const float width = WidthOf(m, shown_);
    // The alignment is read as rows of three: value 5 gives column 2 and row 1, so right and
    // middle.
    const int column = static_cast<int>(t->alignment) % 3, row = static_cast<int>(t->alignment) / 3;
    const glm::vec2 box = textFrame.size;
    m.left = (column == 0 ? 0.0f : column == 1 ? (box.x - width) * 0.5f : box.x - width) + scroll_;
    const float top = row == 0 ? box.y : row == 1 ? (box.y + m.lineHeight) * 0.5f : m.lineHeight;
    m.bottom = top - m.lineHeight;
    return true;
}

float InputField::WidthOf(const Measure& m, std::string_view shown) const {
    return MeasureText(*m.atlas, shown).width * m.toUnits;  // one line: the field holds no line breaks
}

// Returns a byte offset into text_, or npos when the text cannot be measured or the point cannot
// be mapped; callers then leave the caret alone.
std::size_t InputField::CaretAt(const glm::vec2& screen, const CameraComponent* camera) const {
    const Text* t = textComponent.Get();
    const RectTransform* rect = t ? t->Rect() : nullptr;
    if (!rect) return std::string::npos;
    const RectFrame frame = rect->Frame();
    Measure m;
    glm::vec2 local;
    if (!MeasureShown(m, frame) || !ScreenPointToLocalPoint(frame, screen, camera, local)) return std::string::npos;
    const float x = local.x - frame.Min().x - m.left;
    // The boundary nearest to X: past a character's middle the caret goes after it.
    float at = 0.0f;
    // With two characters 10 wide, x = 14 lies before the second one's middle at 15 and returns
    // the offset between them, while x = 16 returns the end.
    for (std::size_t pos = 0; pos < text_.size();) {
        const std::size_t next = utf8::Next(text_, pos);
        std::size_t decode = pos;
        const float advance = m.atlas->Find(DecodeUtf8(text_, decode)).advance * m.toUnits;
        if (x < at + advance * 0.5f) return pos;
        at += advance;
        pos = next;
    }
    return text_.size();
}

void InputField::KeepCaretInView(const Measure& m, const RectFrame& textFrame) {
    const float box = textFrame.size.x;
    const std::string_view shown = shown_;
    // m.left already contains the old scroll, which has to come off before a new one is worked
    // out.
    const float unscrolled = m.left - scroll_;
    const float caret = unscrolled + WidthOf(m, shown.substr(0, std::min(caret_ + composition_.size(), shown.size())));
    const float end = unscrolled + WidthOf(m, shown) + caretWidth;
    float scroll = scroll_;
    // In a box 100 wide with a caret width of 2, a caret at 150 gives a scroll of -52 and so lands
    // at 98. The next two steps bring back a caret lost on the left, and close the gap at the
    // right after text is deleted.
    if (caret + scroll > box - caretWidth) scroll = box - caretWidth - caret;
    if (caret + scroll < 0.0f) scroll = -caret;
    if (end + scroll < box) scroll = std::min(0.0f, box - end);
    scroll_ = std::min(scroll, 0.0f);
}

void InputField::Populate(UiDrawContext& context, const RectFrame& /*frame*/) {
    Text* t = textComponent.Get();
    const RectTransform* rect = t ? t->Rect() : nullptr;
    if (!rect) return;
    if (!focused_) {
        scroll_ = t->scrollX = 0.0f;  // at rest the field shows the text's start
        return;
    }
    const RectFrame tf = rect->Frame();
    Measure m;
    if (!MeasureShown(m, tf)) return;
    KeepCaretInView(m, tf);
    t->scrollX = scroll_;
    // Measured again because m.left still holds the scroll from before KeepCaretInView.
    if (!MeasureShown(m, tf)) return;
    const glm::vec2 origin = tf.Min() + glm::vec2(m.left, m.bottom);
    const auto quad = [&](float x0, float x1, const glm::vec4& colour) {
        ScreenQuad q = FrameQuad(tf, origin + glm::vec2(x0, 0.0f), origin + glm::vec2(x1, m.lineHeight));
        q.colour = colour * context.paint.tint;
        context.Add(q);
    };
    const std::string_view shown = shown_;
    if (HasSelection()) {
        const auto [from, to] = std::minmax(caret_, anchor_);
        quad(WidthOf(m, shown.substr(0, from)), WidthOf(m, shown.substr(0, to)), selectionColor);
    }
    // A rate of 2 gives a period of 0.5 s, with the caret shown for the first 0.25 s. Counting
    // starts at the last ShowCaret, so the caret stays visible during typing; a rate of 0 or below
    // keeps it steady. The early return comes after the selection is drawn, so blinking hides the
    // caret alone.
    if (caretBlinkRate > 0.0f) {
        const double period = 1.0 / caretBlinkRate;
        if (std::fmod(Time::RealTimeSinceStart() - caretShownAt_, period) >= period * 0.5) return;
    }
    // The caret sits after the composition, where the next committed character will go.
    const float x = WidthOf(m, shown.substr(0, std::min(caret_ + composition_.size(), shown.size())));
    quad(x - caretWidth * 0.5f, x + caretWidth * 0.5f, caretColor);
}

}  // namespace eng

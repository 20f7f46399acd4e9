#pragma once
// A text that many records hold alike: one copy, shared, however many hold it (the reason a
// repair gives for each of a million lines it leaves), read as a string_view.

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace tolvane::text {

class SharedText {
  public:
    SharedText() = default;
    // Not explicit: a text given where a shared one is wanted becomes one; copies share it.
    SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}
    SharedText(std::string_view text) : SharedText(std::string(text)) {}

    std::string_view view() const { return text_ ? std::string_view(*text_) : std::string_view(); }
    operator std::string_view() const { return view(); }
    bool empty() const { return view().empty(); }

    friend bool operator==(const SharedText& text, std::string_view other) {
        return text.view() == other;
    }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text) {
        return out << text.view();
    }

  private:
    std::shared_ptr<const std::string> text_;
};

} // namespace tolvane::text

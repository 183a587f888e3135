/*
 * Gathers log lines into one text buffer with a queue of line lengths, drops the oldest past the
 * limits and draws what remains in a GUI window. Lines come in through the log receiver added in
 * awake(), pass HandleLog and addLine, and wait unmeasured until guiPass measures them and widens
 * the scroll content. ShowWindow states what is wanted and pass_ what is registered; syncPass
 * brings them together. The bytes of the queued lines must add up to the text after start_, which
 * addLine, dropOldest and clear keep true.
 */
#include "menus/DebuggerWindow.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/render/Renderers.hpp"

namespace {

std::vector<std::string> keyNames() {
  std::vector<std::string> names;
  for (int k = 0; k < int(engine::Key::Count); ++k) names.emplace_back(engine::keyName(engine::Key(k)));
  return names;
}

}  // namespace

void DebuggerWindow::awake() {
  // The callback holds a Ref and not a bare pointer, so a call that finds the window gone does
  // nothing.
  engine::Ref<DebuggerWindow> self(this);
  receiver_ = engine::addLogReceiver([self](std::string_view line) {
    if (auto* w = self.get()) w->HandleLog(line);
  });
  // Whole pixels, as the screen reports them; "/ 2" and "/ 10" truncate.
  const int W = engine::Screen::width(), H = engine::Screen::height();
  // On a 1280 by 720 screen this gives a window at (640, 360) of 1270 by 360, a close button of
  // 127 by 36 and, below it, a scroll view of 1270 by 324.
  Position = {float(W / 2), float(H / 2), float(W - 10), float(H / 2)};
  const int pw = int(Position.w), ph = int(Position.h);
  CloseButton = {0, 0, float(pw / 10), float(ph / 10)};
  ScrollView = {0, float(ph / 10), Position.w, Position.h * 0.9f};
  RectView = {0, 0, ScrollView.w, ScrollView.h};
  ScrollPos = {0, 0};
  syncPass();
}

void DebuggerWindow::syncPass() {
  // A pass_ of 0 means no pass is registered, so repeated calls change nothing.
  if (ShowWindow && !pass_) {
    engine::Ref<DebuggerWindow> self(this);
    pass_ = engine::gui::addPass([self] {
      if (auto* w = self.get()) w->guiPass();
    });
  } else if (!ShowWindow && pass_) {
    engine::gui::removePass(pass_);
    pass_ = 0;
  }
}

void DebuggerWindow::onDestroy() {
  engine::removeLogReceiver(receiver_);
  if (pass_) engine::gui::removePass(pass_);
  receiver_ = pass_ = 0;
}

void DebuggerWindow::update() {
  if (engine::Input::getKeyDown(OpenKey)) ShowWindow = true;
  syncPass();
}

// Each line feed starts another line, so a text that ends in one adds an empty line after it, and
// an empty text adds one empty line.
void DebuggerWindow::HandleLog(std::string_view logString, std::string_view, int) {
  if (receiving_) return;
  receiving_ = true;
  size_t from = 0;
  for (;;) {
    size_t nl = logString.find('\n', from);
    addLine(logString.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from));
    if (nl == std::string_view::npos) break;
    from = nl + 1;
  }
  receiving_ = false;
  if (AutoShow) ShowWindow = true;
  // receiver_ is 0 before awake() and after onDestroy(), so text put in at those times registers
  // no pass.
  if (receiver_) syncPass();
}

void DebuggerWindow::addLine(std::string_view line) {
  // One line longer than the whole log keeps its beginning, cut on a character boundary.
  if (line.size() + 1 > kMaxBytes) {
    // The line has at least 65536 bytes here, so line[65535] exists; stepping back over UTF-8
    // continuation bytes (10xxxxxx) keeps the last character whole, and the cut line still fits
    // with its line feed.
    size_t cut = kMaxBytes - 1;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    line = line.substr(0, cut);
  }
  text_.append(line);
  text_ += '\n';
  lines_.push_back({line.size() + 1, -1});
  ++unmeasured_;
  while (lines_.size() > kMaxLines || text_.size() - start_ > kMaxBytes) dropOldest();
  // Dropped lines are cut off the buffer in batches, not one memmove per line.
  if (start_ > kMaxBytes) {
    text_.erase(0, start_);
    start_ = 0;
  }
}

void DebuggerWindow::dropOldest() {
  const Line gone = lines_.front();
  lines_.pop_front();
  start_ += gone.bytes;
  // If the dropped line was itself unmeasured, so are all the rest, and the count falls to the
  // number left.
  unmeasured_ = std::min(unmeasured_, lines_.size());
  // Only the loss of a line as wide as the widest calls for a new search.
  if (gone.width >= 0 && gone.width >= widest_) {
    widest_ = 0;
    for (const Line& l : lines_) widest_ = std::max(widest_, l.width);
  }
}

void DebuggerWindow::clear() {
  text_.clear();
  start_ = 0;
  lines_.clear();
  unmeasured_ = 0;
  widest_ = 0;
}

void DebuggerWindow::measureNew() {
  const auto style = TextStyle.value_or(engine::gui::TextStyle{});
  if (lineHeight_ <= 0) lineHeight_ = engine::gui::measureText("X", style).y;
  const size_t first = lines_.size() - unmeasured_;
  // Lines lie back to back, so the first unmeasured one is found by walking back from the end:
  // with lines of 3, 4 and 5 bytes and the last two unmeasured, at goes from 12 to 3.
  size_t at = text_.size();
  for (size_t i = first; i < lines_.size(); ++i) at -= lines_[i].bytes;
  for (size_t i = first; i < lines_.size(); ++i) {
    Line& l = lines_[i];
    l.width = l.bytes > 1 ? engine::gui::measureText(text_.substr(at, l.bytes - 1), style).x : 0;
    widest_ = std::max(widest_, l.width);
    at += l.bytes;
  }
  unmeasured_ = 0;
}

void DebuggerWindow::guiPass() {
  measureNew();
  const float height = float(lines_.size()) * lineHeight_;
  // The content area only grows here, and clear() leaves its size as it is.
  if (widest_ > RectView.w) RectView.w = widest_;
  if (height >= RectView.h) RectView.h = height;
  if (!ShowWindow) return;
  engine::gui::beginWindow(kWindowId, Position);
  DrawWindow(kWindowId);
  engine::gui::endWindow();
}

void DebuggerWindow::DrawWindow(int) {
  if (engine::gui::button(CloseButton, "X")) {
    // Clearing before the label is drawn leaves it empty for the rest of this pass; the calls
    // below still run, so each begin gets its matching end.
    ShowWindow = false;
    clear();
    syncPass();
  }
  engine::gui::beginScrollView(ScrollView, ScrollPos, {RectView.w, RectView.h});
  // Host text goes through as it is: the label never reads it as a format.
  engine::gui::label(RectView, Log(), TextStyle.value_or(engine::gui::TextStyle{}));
  ScrollPos = engine::gui::endScrollView();
}

namespace engine {
// In a scene file: {"color": [r, g, b, a], "fontSize": 22, "wordWrap": false}.
template <>
struct FieldTraits<std::optional<gui::TextStyle>> {
  static constexpr FieldType type = FieldType::Struct;
  static Value get(const std::optional<gui::TextStyle>& s) {
    if (!s) return Value();
    return Value::object({{"color", FieldTraits<Color>::get(s->color)},
                          {"fontSize", Value(s->fontSize)},
                          {"wordWrap", Value(s->wordWrap)}});
  }
  static bool set(std::optional<gui::TextStyle>& out, const Value& v, std::string& e) {
    if (v.isNull()) return out.reset(), true;
    if (v.kind() != Value::Kind::Object)
      return e = "expected a text style {color, fontSize, wordWrap}", false;
    // Filled as a separate value and assigned at the end, so a bad field leaves the old style in
    // place.
    gui::TextStyle s;
    for (auto& [key, item] : v.members()) {
      if (key == "color") {
        if (!FieldTraits<Color>::set(s.color, item, e)) return e = "color: " + e, false;
      } else if (key == "fontSize") {
        if (!FieldTraits<float>::set(s.fontSize, item, e)) return e = "fontSize: " + e, false;
        // Written as a negated range so that NaN is refused too.
        if (!(s.fontSize >= 0 && s.fontSize <= 200)) return e = "fontSize: 0 to 200 pixels", false;
      } else if (key == "wordWrap") {
        if (!FieldTraits<bool>::set(s.wordWrap, item, e)) return e = "wordWrap: " + e, false;
      } else {
        return e = "unknown text style field '" + key + "' (use color, fontSize, wordWrap)", false;
      }
    }
    out = s;
    return true;
  }
};
}  // namespace engine

engine::ClassInfo DebuggerWindow::describe() {
  using D = DebuggerWindow;
  using Rect = engine::gui::Rect;
  auto rect = [](Rect D::*member) {
    return std::pair{[member](const D& d) {
                       return std::vector<float>{(d.*member).x, (d.*member).y, (d.*member).w, (d.*member).h};
                     },
                     [member](D& d, const std::vector<float>& v) {
                       if (v.size() == 4) d.*member = {v[0], v[1], v[2], v[3]};
                     }};
  };
  auto [pg, ps] = rect(&D::Position);
  auto [cg, cs] = rect(&D::CloseButton);
  auto [sg, ss] = rect(&D::ScrollView);
  auto [rg, rs] = rect(&D::RectView);
  return engine::ClassBuilder<D>("DebuggerWindow")
      .field("OpenKey", &D::OpenKey, keyNames())
      .field("AutoShow", &D::AutoShow)
      .field("ShowWindow", &D::ShowWindow)
      .field("TextStyle", &D::TextStyle)
      .property<std::string>(
          "Log", [](const D& d) { return std::string(d.Log()); },
          [](D& d, const std::string& s) {
            // Log() ends in a line feed, which is taken off here so that writing back what was
            // read does not add an empty line.
            d.clear();
            if (!s.empty()) d.HandleLog(s.back() == '\n' ? std::string_view(s).substr(0, s.size() - 1) : s);
          })
      .field("Trace", &D::Trace)
      .property<std::vector<float>>("Position", pg, ps)
      .property<std::vector<float>>("CloseButton", cg, cs)
      .property<std::vector<float>>("ScrollView", sg, ss)
      .property<std::vector<float>>("RectView", rg, rs)
      .field("ScrollPos", &D::ScrollPos)
      .op("DrawWindow", &D::DrawWindow)
      .check([](const D& d, std::string& field, std::string& error) {
        if (d.TextStyle) return true;
        field = "DebuggerWindow.TextStyle";
        error = "the console needs its text style: {\"color\": [r, g, b, a], \"fontSize\": 22}";
        return false;
      })
      .build();
}

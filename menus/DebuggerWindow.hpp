// The on-screen log console: collects the log's lines and shows them in a draggable, scrollable
// GUI window that opens by itself when a line arrives (unless AutoShow is off) or on the menu key;
// its "X" closes it and clears the text. It keeps the last kMaxLines lines (at most kMaxBytes),
// whole lines only, and measures each line once. Its GUI pass runs only while it is shown, so a
// closed console costs a screen nothing (no GUI frame, no font atlas); lines that arrive meanwhile
// are measured at the next pass.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Registry.hpp"
#include "engine/gui/Gui.hpp"

class DebuggerWindow : public engine::Behaviour {
 public:
  static constexpr size_t kMaxLines = 2000;
  static constexpr size_t kMaxBytes = 64 * 1024;
  static constexpr int kWindowId = 100;

  engine::Key OpenKey = engine::Key::Menu;
  bool AutoShow = true;
  bool ShowWindow = false;
  std::optional<engine::gui::TextStyle> TextStyle;  // required (scene data)
  std::string Trace;
  engine::gui::Rect Position, CloseButton, ScrollView, RectView;
  engine::Vec2 ScrollPos{0, 0};

  void awake() override;
  void update() override;
  void onDestroy() override;

  void HandleLog(std::string_view logString, std::string_view stackTrace = {}, int type = 0);
  void DrawWindow(int id);
  // One GUI pass (the engine runs it once a frame while the console is shown).
  void guiPass();

  // The collected text, each line followed by a line feed.
  std::string_view Log() const { return std::string_view(text_).substr(start_); }
  size_t lineCount() const { return lines_.size(); }

  static engine::ClassInfo describe();

 private:
  struct Line {
    size_t bytes;  // with its line feed
    float width;   // -1 until measured
  };
  void addLine(std::string_view line);
  void clear();
  void dropOldest();
  void measureNew();
  // Registers the GUI pass while shown and drops it while closed.
  void syncPass();

  int receiver_ = 0;
  int pass_ = 0;
  bool receiving_ = false;  // a line logged while one is taken in (font loading) is not taken in
  std::string text_;
  size_t start_ = 0;  // the dropped lines still at the front of text_
  std::deque<Line> lines_;
  size_t unmeasured_ = 0;  // the newest lines, not measured yet
  float widest_ = 0;
  float lineHeight_ = 0;
};

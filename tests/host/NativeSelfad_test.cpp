// The self-rendered native ad: its content text read strictly before anything shows, the links
// tried in order, the downloads checked and never overwriting a later answer.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "host/NativeAdContent.hpp"
#include "host/Native_Selfad.hpp"
#include "tests/host/HostWorld.hpp"

namespace {

// One row of the parser's table. An accepted text is compared by its whole map, a refused one only
// by how its message begins.
struct ParseCase {
  const char* text;
  bool ok;
  std::map<std::string, std::string> values;  // when ok
  const char* error;                          // start of the message otherwise
};

TEST(NativeAdContent, ReadsPiecesStrictly) {
  // Over the limit by one byte even before the key is added: 8193 bytes here and 12 for the key
  // and comma give the 8205 in the message below.
  const std::string big(NativeAdContent::kMaxBytes + 1, 'a');
  const ParseCase cases[] = {
      {"clickBnText,Play;logo,a.png;img,b.gif;icon,c.jpg;",
       true,
       {{"clickBnText", "Play"}, {"logo", "a.png"}, {"img", "b.gif"}, {"icon", "c.jpg"}},
       ""},
      {"", true, {}, ""},
      {";;,x;", true, {}, ""},  // empty pieces and empty keys are skipped
      {"logo,a.png,extra;img,", true, {{"logo", "a.png"}, {"img", ""}}, ""},
      {"Logo,a.png", true, {{"Logo", "a.png"}}, ""},  // keys are exact: this is not "logo"
      {"clickBnText,Play;logo", false, {}, "onRetrurnBtnStr: piece 2 'logo' has no ','"},
      {"logo,a.png;logo,b.png", false, {}, "onRetrurnBtnStr: piece 2 'logo,b.png' repeats the key 'logo'"},
      {"clickBnText,\xff", false, {}, "onRetrurnBtnStr: content is not valid UTF-8"},
      {"clickBnText,\xed\xa0\x80", false, {}, "onRetrurnBtnStr: content is not valid UTF-8"},  // surrogate
      {"clickBnText,\xc0\xaf", false, {}, "onRetrurnBtnStr: content is not valid UTF-8"},      // overlong
      {"clickBnText,开始", true, {{"clickBnText", "开始"}}, ""},
  };
  for (const auto& c : cases) {
    // Fresh for each row, so values or an error left by one text cannot pass for the result of the
    // next.
    NativeAdContent out;
    std::string error;
    EXPECT_EQ(NativeAdContent::parse(c.text, out, error), c.ok) << c.text << ": " << error;
    if (c.ok)
      EXPECT_EQ((std::map<std::string, std::string>(out.values.begin(), out.values.end())), c.values)
          << c.text;
    else
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
  NativeAdContent out;
  std::string error;
  EXPECT_FALSE(NativeAdContent::parse("clickBnText," + big, out, error));
  EXPECT_EQ(error.rfind("onRetrurnBtnStr: content of 8205 bytes is over the limit of 8192", 0), 0u) << error;
  EXPECT_EQ(out.get("clickBnText"), "") << "a refused text leaves nothing behind";
}

// Only the end of the link counts: a bare .png passes without a name, while a query after the
// ending or upper-case letters make it fail.
TEST(NativeAdContent, UsableLinksEndInJpgOrPngExactly) {
  for (auto [link, usable] : std::vector<std::pair<std::string, bool>>{{"a.png", true},
                                                                       {"https://x/b.jpg", true},
                                                                       {"", false},
                                                                       {"b.gif", false},
                                                                       {"c.JPG", false},
                                                                       {"c.jpeg", false},
                                                                       {".png", true},
                                                                       {"a.png?x=1", false}})
    EXPECT_EQ(Native_Selfad::imageGeshe(link), usable) << link;
}

// Builds ad panels as a scene would and plays the host's answers to them. Pictures are told apart
// by their widths.
class NativeSelfadTest : public HostWorld {
 protected:
  // Plain pointers to parts the world owns; they must not be read once the panel's object is
  // destroyed.
  struct Panel {
    Native_Selfad* ad;
    engine::Image *bg, *logo;
    engine::Text* label;
  };
  Panel panel(const std::string& name, bool active = true) {
    auto& root = uiObject(name);
    // The root stays off until bg, logo and adtext are set. Switching it on is what makes the ad
    // ask the host, and it needs its fields by then.
    root.setActive(false);
    auto& bgObj = uiObject("bg", &root);
    auto& logoObj = uiObject("logo", &bgObj);
    auto& textObj = uiObject("adtext", &bgObj);
    Panel p{&root.addComponent<Native_Selfad>(), &bgObj.addComponent<engine::Image>(),
            &logoObj.addComponent<engine::Image>(), &textObj.addComponent<engine::Text>()};
    p.ad->bg = p.bg;
    p.ad->logo = p.logo;
    p.ad->adtext = p.label;
    if (active) root.setActive(true);
    return p;
  }
  void content(const std::string& text) {
    // The message is addressed to the object by name, so adManager() must have run first. It is
    // only queued here and arrives with the next frame.
    engine::JavaBridge::sendMessage("ADManager", "onRetrurnBtnStr", text);
    frames(2);  // the answer, then the downloads it started
  }
  static constexpr const char* kA = "https://cdn.example.com/a.png";
  static constexpr const char* kC = "https://cdn.example.com/c.jpg";
};

TEST_F(NativeSelfadTest, ContentShowsLabelLogoAndTheFirstUsablePicture) {
  adManager();
  served[kA] = pngBytes(8, 8);
  served[kC] = pngBytes(16, 4);
  Panel p = panel("Native");
  EXPECT_EQ(logged("Native_Selfad=OnEnable"), 1);
  // Enabling the panel is enough to send the request; content() then plays the host's answer to
  // it.
  EXPECT_EQ(host->count("showNativeImage_self"), 1);
  EXPECT_FALSE(p.bg->gameObject().activeSelf()) << "hidden until content comes";
  content(std::string("clickBnText,Play;logo,") + kA + ";img,https://cdn.example.com/b.gif;icon," + kC + ";");
  EXPECT_TRUE(p.bg->gameObject().activeSelf());
  EXPECT_EQ(p.label->text, "Play");
  ASSERT_TRUE(p.logo->sprite && p.bg->sprite);
  EXPECT_EQ(p.logo->sprite->width, 8);
  EXPECT_EQ(p.bg->sprite->width, 16) << "b.gif is not usable; the icon is the picture";
  EXPECT_EQ(p.bg->sprite->pivot.x, 0.5f);
  // The logo is fetched before the picture, and the link with the wrong ending is not requested at
  // all.
  EXPECT_EQ(requested, (std::vector<std::string>{kA, kC}));
  EXPECT_EQ(logged(std::string("icon:") + kC), 1);

  // An upper-case ending is not usable either; a link that is no web link is refused by the
  // download, and the picture shown stays.
  engine::Sprite before = p.bg->sprite;
  content("img,https://cdn.example.com/big.JPG;icon,file:///x.png");
  // The link is logged as the chosen one although its download is then refused: the choice looks
  // at the ending, the download at the scheme.
  EXPECT_EQ(logged("icon:file:///x.png"), 1);
  EXPECT_EQ(p.bg->sprite, before);
  EXPECT_TRUE(loggedStart("downloadImage 'file:///x.png': refused"));
  EXPECT_EQ(p.label->text, "") << "a missing key reads as empty";
}

TEST_F(NativeSelfadTest, MalformedContentShowsAndDownloadsNothing) {
  adManager();
  Panel p = panel("Native");
  content("clickBnText,Play;logo");
  EXPECT_FALSE(p.bg->gameObject().activeSelf());
  // The first piece was well formed, yet its label is not set: the whole text has to parse before
  // any of it is used.
  EXPECT_EQ(p.label->text, "");
  EXPECT_TRUE(requested.empty());
  EXPECT_EQ(logged("onRetrurnBtnStr: piece 2 'logo' has no ',' between key and value; the ad is not shown"),
            1);
  // Unlike the text above, an empty one parses without an error; it just brings nothing to show.
  content("");
  EXPECT_FALSE(p.bg->gameObject().activeSelf()) << "no content: the ad stays hidden";
}

TEST_F(NativeSelfadTest, OneAdShowsAtATimeAndTheLastToAskGetsTheAnswer) {
  adManager();
  Panel first = panel("First");
  content("clickBnText,One");
  // Enabling another panel sends a new request, and the next answer goes to that panel alone. The
  // first keeps its old label but no longer shows.
  Panel second = panel("Second");
  content("clickBnText,Two");
  EXPECT_EQ(first.label->text, "One");
  EXPECT_EQ(second.label->text, "Two");
  EXPECT_TRUE(second.bg->gameObject().activeSelf());
  EXPECT_FALSE(first.bg->gameObject().activeSelf());
  // The panels are registered by object id in a static container. Only the first one's bg was
  // switched off, not the panel itself, so it stays registered.
  EXPECT_EQ(Native_Selfad::allAd.count(first.ad->gameObject().id()), 1u);
  // A destroyed panel is skipped, and its pending answer reaches nobody.
  w.destroy(second.ad->gameObject());
  // Lets the destruction finish before the next answer comes. That answer does not fall back to
  // the first panel, although it is still there.
  frames(1);
  content("clickBnText,Three");
  EXPECT_EQ(first.label->text, "One");
}

TEST_F(NativeSelfadTest, ASlowPictureNeverOverwritesALaterOne) {
  adManager();
  Panel p = panel("Native");
  served[kA] = pngBytes(8, 8);
  served[kC] = pngBytes(16, 4);
  // Both answers are queued before either picture is delivered: only the later one may land.
  engine::JavaBridge::sendMessage("ADManager", "onRetrurnBtnStr", std::string("img,") + kA);
  engine::JavaBridge::sendMessage("ADManager", "onRetrurnBtnStr", std::string("img,") + kC);
  // The first frame delivers both messages in order, so a.png is already out of date when its
  // picture could land. A width of 16 can only be c.jpg's.
  frames(2);
  ASSERT_TRUE(p.bg->sprite);
  EXPECT_EQ(p.bg->sprite->width, 16);
  // A failed download keeps the old picture and logs once.
  content("img,https://cdn.example.com/gone.png");
  EXPECT_EQ(p.bg->sprite->width, 16);
  EXPECT_EQ(int(std::count_if(logs.begin(), logs.end(),
                              [](auto& l) {
                                // Both parts are required, so a line that merely names the link is
                                // not counted. 404 is the error the fixture's download source
                                // gives for a link it does not serve.
                                return l.find("gone.png") != std::string::npos &&
                                       l.find("404") != std::string::npos;
                              })),
            1);
}

TEST_F(NativeSelfadTest, ClickReportsAndHides) {
  adManager();
  Panel p = panel("Native");
  content("clickBnText,Go");
  // Called straight on the component, as this panel has no button. The report and the hiding both
  // happen within the call, without a frame.
  p.ad->onAdClick();
  EXPECT_EQ(host->count("nativeImageBtnClicked_self"), 1);
  EXPECT_FALSE(p.bg->gameObject().activeSelf());
}

TEST_F(NativeSelfadTest, AdsOffAnswersAtOnceWithNothing) {
  // With ggtype 0 the request made on enabling never reaches the host, so the test needs neither
  // content() nor a frame.
  adManager({.ggtype = 0});
  Panel p = panel("Native");
  EXPECT_EQ(host->count("showNativeImage_self"), 0);
  EXPECT_FALSE(p.bg->gameObject().activeSelf());
}

}  // namespace

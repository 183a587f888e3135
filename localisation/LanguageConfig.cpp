/*
 * Holds two translation tables as constant strings and turns them into value arrays for dumps.
 * LanguageManager::findRow reads the tables directly, from the top of languageArray and then of
 * screenArray, so a row placed ahead of another with the same text hides it. For example, the
 * English text Pistol stands at rows 17 and 39; a search in column 2 stops at row 17 and gives 手枪,
 * not 皮斯特尔. In the same way the Chinese text 帽子 gives Work Hat from row 135, not Hat from row 149.
 * The row count of screenArray is worked out here because the header leaves its bound open.
 */
#include "localisation/LanguageConfig.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Value.hpp"

// Rows 18 to 24 are player names: a given name and six nicknames (19 and 21 read the same in both
// languages). The table is pasted in the row form the text export writes.
// clang-format off
const char* const LanguageConfig::languageArray[kRows][kColumns] = {
    {"1.0","树叶伪装","Leaf camouflage"},  // 0
    {"1.0","玩家","Player"},
    {"1.0","会员","VIP"},
    {"1.0","男战士","Soldier Man"},
    {"1.0","女战士","Soldier Woman"},
    {"1.0","基础士兵","Basic Soldier"},
    {"1.0","时尚女孩","Top Girl"},
    {"1.0","简单","Easy Room"},
    {"1.0","简单","Easy Room 2"},
    {"1.0","中等","Medium Room"},
    {"1.0","困难","Hard Room"},  // 10
    {"1.0","超级困难","Super Hard Room"},
    {"1.0","疯狂的","Insane"},
    {"1.0","城市","City"},
    {"1.0","战争","War"},
    {"1.0","100金币","100 Gold Coins"},
    {"1.0","2倍","2x"},
    {"1.0","手枪","Pistol"},
    {"1.0","艾伦","Allen"},
    {"1.0","xXFrostbiteXx","xXFrostbiteXx"},
    {"1.0","烈焰猎手","BlazeHunter"},  // 20
    {"1.0","Pixel_Yeti","Pixel_Yeti"},
    {"1.0","冰霜之王","FrostKing"},
    {"1.0","暗影狼","ShadowWolf"},
    {"1.0","雷霆游侠","ThunderRover"},
    {"1.0","暂停","PAUSE"},
    {"1.0","灵敏","Sensibility"},
    {"1.0","击败","KILLED"},
    {"1.0","升级","LEVEL UP"},
    {"1.0","BG","加载"},
    {"1.0","黄金左轮","Golden Revolver"},  // 30
    {"1.0","迷你左轮","Mini Revolver"},
    {"1.0","奶牛迷你左轮","Cow Mini Revolver"},
    {"1.0","军用手枪","Army Pistol"},
    {"1.0","手枪皮肤","Pistol Skin"},
    {"1.0","粉色左轮","Pink Revolver"},
    {"1.0","机甲手枪","Mech Pistol"},
    {"1.0","警用手枪","Police Pistol"},
    {"1.0","左轮手枪","Revolver"},
    {"1.0","皮斯特尔","Pistol"},
    {"1.0","彩色左轮","Color Revolver"},  // 40
    {"1.0","军用迷你左轮","Army Mini Revolver"},
    {"1.0","战地男兵","War Man"},
    {"1.0","基础士兵","Basic Soldier"},
    {"1.0","女战士","Soldier Woman"},
    {"1.0","商人","Busines Man"},
    {"1.0","运动男","Athletic Man"},
    {"1.0","树叶伪装","Leaf camouflage"},
    {"1.0","摩托女孩","Moto Girl"},
    {"1.0","顶尖女孩","Top Girl"},
    {"1.0","运动女","Athletic Woman"},  // 50
    {"1.0","休闲服","Casual Cloth"},
    {"1.0","男战士","Soldier Man"},
    {"1.0","女战士","War Woman"},
    {"1.0","摇滚","Rock'in Roll"},
    {"1.0","休闲服","Casual Cloth"},
    {"1.0","摩托男孩","Moto Boy"},
    {"1.0","步枪","Rifle"},
    {"1.0","史诗狙击枪","Epic Sniper"},
    {"1.0","史诗冰霜狙击枪","Epic Ice Sniper"},
    {"1.0","彩虹狙击枪","Rainbolt Sniper"},  // 60
    {"1.0","黄金重型步枪","Golden Heavy Rifle"},
    {"1.0","奶牛步枪","Cow Rifle"},
    {"1.0","警用自动步枪","Police Automatic Rifle"},
    {"1.0","重型步枪","Heavy Rifle"},
    {"1.0","稀有彩虹狙击枪","Rare Rainbow Niper"},
    {"1.0","机甲稀有狙击枪","Mech Rare Sniper"},
    {"1.0","彩虹猎枪","Rainbolt Shotgun"},
    {"1.0","狙击枪","Sniper"},
    {"1.0","短步枪","Short Rifle"},
    {"1.0","机甲自动步枪","Mech Automatic Rifle"},  // 70
    {"1.0","机甲霰弹枪","Mech Shotgun"},
    {"1.0","机甲超级狙击枪","Mech Super Sniper"},
    {"1.0","稀有狙击枪","Rare Sniper"},
    {"1.0","军用步枪","Army Rifle"},
    {"1.0","自动步枪","Automatic Rifle"},
    {"1.0","彩虹超级狙击枪","Rainbow Super Sniper"},
    {"1.0","黄金霰弹枪","Golden Shotgun"},
    {"1.0","彩色重型步枪","Color Heavy Rifle"},
    {"1.0","一击狙击枪","One Hit Sniper"},
    {"1.0","彩虹闪电步枪","RainBolt Rifle"},  // 80
    {"1.0","超级狙击枪","Super Sniper"},
    {"1.0","超级警用狙击枪","Super Police Sniper"},
    {"1.0","圣约翰狙击枪","Saint John Sniper"},
    {"1.0","强力步枪","Strong Rifle"},
    {"1.0","圣约翰步枪","Saint John Rifle"},
    {"1.0","彩虹闪电","RainBolt"},
    {"1.0","霰弹枪","Shotgun"},
    {"1.0","彩虹猎枪","Rainbow Shottgun"},
    {"1.0","机甲强力步枪","Mech Strong Rifle"},
    {"1.0","球棒","Bat"},  // 90
    {"1.0","平底锅","Pan"},
    {"1.0","剑","Sword"},
    {"1.0","斧头","Axe"},
    {"1.0","矿镐","Mine Pick"},
    {"1.0","莫西干头","Moicano"},
    {"1.0","潮流","Style"},
    {"1.0","黑色力量","Black Power"},
    {"1.0","中性","Unisex"},
    {"1.0","橙色头发","Orange Hair"},
    {"1.0","粉色挑染","Pink Mesh"},  // 100
    {"1.0","刘海","Fringe"},
    {"1.0","蓝色头发","Blue Hair"},
    {"1.0","忍者","Ninja"},
    {"1.0","女士经典","Womam Classic"},
    {"1.0","女士长发","Woman Long"},
    {"1.0","男士经典","Man Classic"},
    {"1.0","飞机头","Topete"},
    {"1.0","无","None"},
    {"1.0","焊工头盔","Welder helmet"},
    {"1.0","黑色头套","Black Balaclava"},  // 110
    {"1.0","防毒面具","Gas Mask"},
    {"1.0","头套","Balaclava"},
    {"1.0","山羊胡","Goatee"},
    {"1.0","黑色长须","Long Black"},
    {"1.0","络腮胡","Complete"},
    {"1.0","小山羊胡","Little Goatee"},
    {"1.0","无","None"},
    {"1.0","骷髅头套","Skull Balaclava"},
    {"1.0","马拉帽","Mala Hat"},
    {"1.0","露营帽","Camp Hat"},  // 120
    {"1.0","球迷帽","Supporter Hat"},
    {"1.0","警帽","Police Hat"},
    {"1.0","飞行员头盔","Pilot Helmet"},
    {"1.0","军用头盔","Arm Helmet"},
    {"1.0","鱿鱼","Squid"},
    {"1.0","精灵帽","Elf Hat"},
    {"1.0","布帽","Cloth"},
    {"1.0","牛仔帽","Cowboy Hat"},
    {"1.0","绿色帽子","Green Hat"},
    {"1.0","生日帽","Birthday"},  // 130
    {"1.0","冰淇淋...","Ice Cream..."},
    {"1.0","平底锅","Pan"},
    {"1.0","角斗士头盔","Gladiator's Helmet"},
    {"1.0","沙滩帽","Beach Hat"},
    {"1.0","帽子","Work Hat"},
    {"1.0","锥形帽","Cone"},
    {"1.0","带手机的头盔","Helmet with Phone"},
    {"1.0","粉色兔子","Pink Bunny"},
    {"1.0","无","None"},
    {"1.0","忍者头盔","Ninja Helmet"},  // 140
    {"1.0","独角兽","Unicorn"},
    {"1.0","幸运帽","Lucky Hat"},
    {"1.0","冰淇淋","Ice Cream"},
    {"1.0","橄榄球头盔","Rugby Helmet"},
    {"1.0","海盗","Pirate"},
    {"1.0","国王王冠","King's Crown"},
    {"1.0","飞行员电话","Pilot Phone"},
    {"1.0","黄金头盔","Golden Helmet"},
    {"1.0","帽子","Hat"},
    {"1.0","魔术师","Magician"},  // 150
    {"1.0","鲨鱼宝宝","BABY SHARK"},
    {"1.0","无","None"},
    {"1.0","海盗","Pirate"},
    {"1.0","太阳眼镜","Sun Glasses"},
};
// clang-format on

const char* const* const LanguageConfig::arlarr = nullptr;

// Every word our screens show, in our own words; names read alike stand in both columns.
// clang-format off
const char* const LanguageConfig::screenArray[][kColumns] = {
    // level HUD and panels
    {"1.0","关卡","Level"},
    {"1.0","游戏结束","Game over"},
    {"1.0","胜利！","You win!"},
    {"1.0","过关！","Level complete!"},
    {"1.0","复活？","Revive?"},
    {"1.0","观看一段短视频即可继续","Watch a short video to play on"},
    {"1.0","适度游戏，注意休息","Play in moderation and take breaks"},
    {"1.0","欢迎！","Welcome!"},
    {"1.0","适合所有年龄段","Suitable for all ages"},
    // how to play (the arrows are in the game font)
    {"1.0","← → 移动    ↑ 跳跃    Tab 换人    Esc 暂停","← → move    ↑ jump    Tab swap    Esc pause"},
    {"1.0","触屏：按住圆形按钮移动、跳跃、换人","Touch: hold the round buttons to move, jump and swap"},
    // splash
    {"1.0","两个朋友，一道裂谷","Two friends, one rift"},
    {"1.0","没有网络？","No connection?"},
    {"1.0","请检查网络，然后开始游戏","Check the network, then start the game"},
    {"1.0","开始","Start"},
    // home and its level lists (tile codes and "?" read alike)
    {"1.0","开始游戏","Play"},
    {"1.0","选择模式","Choose a mode"},
    {"1.0","普通","Normal"},
    {"1.0","轻松","Easy"},
    {"1.0","更多模式：敬请期待","More modes: coming soon"},
    {"1.0","普通模式已开启","Normal mode is open"},
    {"1.0","通过轻松关卡以开启更多","Win Easy levels to open more"},
    {"1.0","敬请期待","Coming soon"},
    {"1.0","这些关卡仍在制作中","These levels are still being built"},
    {"1.0","E1","E1"},
    {"1.0","?","?"},
    // journey's end "MainMenu"
    {"1.0","旅程终点","Journey's end"},
    {"1.0","火与冰携手走到了最后","Fire and ice made it through together"},
    {"1.0","主页","Home"},
    {"1.0","重新开始？","Start again?"},
    {"1.0","所有关卡将重新锁定","Every level closes again"},
    {"1.0","是","Yes"},
    // the "Demo" test screen: its buttons are named after the operations they call
    {"1.0","Demo","Demo"},
    {"1.0","Demo.enterGameCenter","Demo.enterGameCenter"},
    {"1.0","Demo.exitgame","Demo.exitgame"},
    {"1.0","Demo.hidNative","Demo.hidNative"},
    {"1.0","Demo.hide","Demo.hide"},
    {"1.0","Demo.more","Demo.more"},
    {"1.0","Demo.nativeImageBtnClicked","Demo.nativeImageBtnClicked"},
    {"1.0","Demo.onEvent","Demo.onEvent"},
    {"1.0","Demo.show","Demo.show"},
    {"1.0","Demo.showBanner","Demo.showBanner"},
    {"1.0","Demo.showInsert","Demo.showInsert"},
    {"1.0","Demo.showInsertSize","Demo.showInsertSize"},
    {"1.0","Demo.showInsertVideo","Demo.showInsertVideo"},
    {"1.0","Demo.showNative","Demo.showNative"},
    {"1.0","Demo.showNativeImg","Demo.showNativeImg"},
    {"1.0","Demo.showVideo","Demo.showVideo"},
    {"1.0","Demo.slts","Demo.slts"},
    {"1.0","Demo.yszc","Demo.yszc"},
    {"1.0","DemoScript.LogEventTest","DemoScript.LogEventTest"},
    {"1.0","DemoScript.RateGame","DemoScript.RateGame"},
    {"1.0","DemoScript.ShowBanner","DemoScript.ShowBanner"},
    {"1.0","MoreScript.clickMore","MoreScript.clickMore"},
    {"1.0","Native_Selfad.flushAd","Native_Selfad.flushAd"},
    {"1.0","RateGameCallColtrol.CallRate(1)","RateGameCallColtrol.CallRate(1)"},
    {"1.0","RateGameCallColtrol.CallRate(2)","RateGameCallColtrol.CallRate(2)"},
    {"1.0","Type1Control / Type2Control / Type3Control","Type1Control / Type2Control / Type3Control"},
    {"1.0","Type3Control.ClickMe","Type3Control.ClickMe"},
    {"1.0","Type3Control.Close","Type3Control.Close"},
    {"1.0","VivoScript.clickbtn","VivoScript.clickbtn"},
    {"1.0","VivoScript.open","VivoScript.open"},
    {"1.0","YszcScripte.clickMore","YszcScripte.clickMore"},
    {"1.0","moreGame               DemoScript","moreGame               DemoScript"},
    {"1.0","showiconzidon.test","showiconzidon.test"},
    {"1.0","关闭","Close"},
    {"1.0","游戏中心","Game centre"},
    {"1.0","横屏对话框","Landscape dialog"},
    {"1.0","竖屏对话框","Portrait dialog"},
    {"1.0","为游戏评分","Rate this game"},
    // general
    {"1.0","载入中","Loading"},
    {"1.0","载入中……","Loading..."},
};
// clang-format on

const std::size_t LanguageConfig::screenRows = sizeof(screenArray) / sizeof(screenArray[0]);

namespace {

// Dumps read a table as an array of its rows.
engine::Value rowsValue(const char* const (*rows)[LanguageConfig::kColumns], std::size_t n) {
  // The result is an outer array with one inner array per row, holding the version, the Chinese
  // and the English text in that order. Row 0 comes out as 1.0, 树叶伪装, Leaf camouflage. Row order
  // is kept, so an index in a dump is also the index in the table.
  engine::Value out = engine::Value::array();
  // The row count has to come from the caller, since the parameter is only a pointer to the first
  // row and carries no length. A count above the real one would read past the table: languageArray
  // passes kRows, its declared bound, and screenArray passes screenRows, taken from its own size.
  // A count of 0 gives an empty array.
  for (std::size_t r = 0; r < n; ++r) {
    engine::Value row = engine::Value::array();
    // Each cell must hold a string, since building a std::string from a null pointer is undefined.
    // The compiler does not catch a gap: a row written with two cells gets a null third one, and
    // raising kRows to 156 without adding a row leaves a last row of three nulls. Too many rows
    // for kRows, in contrast, do not compile. findRow needs the same, as it compares the cells as
    // strings.
    for (std::size_t c = 0; c < LanguageConfig::kColumns; ++c)
      row.push(engine::Value(std::string(rows[r][c])));
    // The finished row is moved out rather than copied; the next pass starts with a new one, so
    // nothing reads the moved-from value.
    out.push(std::move(row));
  }
  return out;
}

}  // namespace

// The tables are raw arrays of character pointers, so the statics get getters that convert them to
// engine values at the time of the call; nothing is cached. The setters accept a value and drop
// it, which keeps the tables constant even when something assigns to them through the registry.
engine::ClassInfo LanguageConfig::describe() {
  engine::ClassInfo info;
  // This name and those of the statics below are plain strings. Renaming the class or a table in
  // the code leaves them as they are, so they have to be changed by hand if the two are to agree.
  info.name = "LanguageConfig";
  info.type = typeid(LanguageConfig);
  // The getter needs no capture, as the table and kRows are static members. One call builds 155
  // rows of three strings, 465 in all, and does so again the next time; lookups go to the raw
  // table instead.
  info.statics.push_back({.name = "languageArray",
                          .get = [] { return rowsValue(languageArray, kRows); },
                          .set = [](const engine::Value&) {}});
  // arlarr is a null pointer with a declared length of 0, and its type does not fit rowsValue. The
  // getter therefore gives an empty array without reading the pointer.
  info.statics.push_back(
      {.name = "arlarr", .get = [] { return engine::Value::array(); }, .set = [](const engine::Value&) {}});
  // A row added to screenArray appears in dumps without a change here, because screenRows follows
  // the size of the table, whereas a row added to languageArray also needs kRows raised in the
  // header. A searched text that stands in both tables is answered from languageArray, so its row
  // in this one is not reached.
  info.statics.push_back({.name = "screenArray",
                          .get = [] { return rowsValue(screenArray, screenRows); },
                          .set = [](const engine::Value&) {}});
  return info;
}

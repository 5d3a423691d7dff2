// The plate prefix table as the area dialog offers it: every province's
// code, name and city letters with their texts, exactly as the product
// lists them, including the city lists that rows 14/28 and 27/30 carry of
// each other and the three city texts that end in a space.
#include <QComboBox>
#include <QStringList>
#include <cstring>

#include "PlateFixture.h"
#include "area/CLPRPlateAreaSetDialog.h"
#include "area/PlateProvinceTable.h"

namespace platetest {
namespace {

// Holds an independent copy of the expected table and compares it with the product in two ways:
// directly against the rows PlateProvinceTable returns, and through the texts and item data of the
// dialog's two combo boxes. Both tests turn a row's packed entries string into City values with
// expectedCities(), which also works out the letter index and puts back the trailing spaces. The
// rows of kExpected must stay in index order, because the dialog test picks them by combo box
// position.
struct Province {
  int index;
  const char* code;
  const char* name;
  // "<letter> <city>" entries separated by "; ".
  const char* entries;
};

// clang-format off
const Province kExpected[] = {
    {0, "京", "北京市", "A 北京市; B 出租车以及营运车辆; C 北京市; E 北京市; F 北京市; G 远郊区县"},
    {1, "津", "天津市", "A 天津市; B 天津市; C 天津市; E 出租车"},
    {2, "沪", "上海市", "A 上海市; B 上海市; C 远郊区县, 不准进外环; D 上海市; S 崇明、长兴、横沙三岛, 不准上陆地"},
    {3, "渝", "重庆市", "A 重庆市区（江南）; B 重庆市区（江北）; C 永川区; D 万州区; E 涪陵区; F 黔江区"},
    {4, "琼", "海南省", "A 海口市; B 三亚市; C 琼北市"},
    {5, "皖", "安徽省", "A 合肥市; B 芜湖市; C 蚌埠市; D 淮南市; E 马鞍山市; F 淮北市; G 铜陵市; H 安庆市; J 黄山市; K 阜阳行署; L 宿县行署; M 滁县行署; N 六安行署; P 宜城行署; Q 巢湖行署; R 池州行署"},
    {6, "粤", "广东省", "A 广州市; B 深圳市; C 珠海市; D 汕头市; E 佛山市; F 韶关市; G 湛江市; H 肇庆市; J 江门市; K 茂名市; L 惠州市; M 梅州市; N 汕尾市; P 河源市; Q 阳江市; R 清远市; S 东莞市; T 中山市; U 潮州市; V 揭阳市"},
    {7, "冀", "河北省", "A 石家庄市; B 唐山市; C 秦皇岛市; D 邯郸市; E 刑台市; F 保定市; G 张家口市; H 承德市; J 沧州市; K 邯郸行署; L 刑台行署; M 保定行署; N 张家口行署; P 承德行署; Q 廊坊市; R 沧州行署; S 衡水行署"},
    {8, "豫", "河南省", "A 郑州市; B 开封市; C 洛阳市; D 平顶山市; E 安阳市; F 鹤壁市; G 新乡市; H 焦作市; J 濮阳市; K 许昌市; L 漯河市; M 三门峡市; N 商丘行署; P 周口行署; Q 驻马店行署; R 南阳行署; S 信阳行署"},
    {9, "云", "云南省", "A 昆明市; B 东川市; C 昭通行署; D 曲靖行署; E 楚雄彝族; F 玉溪行署; G 红河哈尼族; H 文山壮族苗; J 思茅行署; K 西双版纳; L 大理白族; M 保山行署; N 德宏傣族; P 丽江行署; Q 怒江傈族; R 迪庆藏族; S 临沧行署"},
    {10, "辽", "辽宁省", "A 沈阳市; B 大连市; C 鞍山市; D 抚顺市; E 本溪市; F 丹东市; G 锦州市; H 营口市; J 阜新市; K 辽阳市; L 盘锦市; M 铁岭市; N 朝阳市; P 葫芦岛市"},
    {11, "黑", "黑龙江省", "A 哈尔滨市; B 齐齐哈尔市; C 牡丹江市; D 佳木斯市; E 大庆市; F 伊春市; G 鸡西市; H 鹤岗市; J 双鸭山市; K 七台河市; L 松花江行署; M 绥化行署; N 黑河地区行; P 大兴安岭行"},
    {12, "湘", "湖南省", "A 长沙市; B 株州市; C 湘潭市; D 衡阳市; E 邵阳市; F 岳阳市; G 大庸市; H 益阳行署; J 常德市; K 娄底行署; L 郴州行署; M 零陵行署; N 杯化行署; P 湘西自治州"},
    {13, "鲁", "山东省", "A 济南市; B 青岛市; C 淄博市; D 东营市; E 烟台市; F 潍坊市; G 济宁市; H 泰安市; J 日照市; K 惠州行署; L 德州行署; M 聊城行署; N 临沂行署; P 荷泽行署; Q 莱芜市"},
    {14, "新", "新疆维吾尔自治区", "A 拉萨市; B 昌都; C 山南; D 日喀则; E 那曲; F 阿里; G 林芝"},
    {15, "苏", "江苏省", "A 南京市; B 无锡市; C 徐州市; D 常州市; E 苏州市; F 南通市; G 连云港市; H 淮阴市; J 盐城市; K 扬州市; L 镇江市"},
    {16, "浙", "浙江省", "A 杭州市; B 宁波市; C 温州市; D 绍兴市; E 湖州市; F 嘉兴市; G 金华市; H 衢州市; J 台州行署; K 丽水行署; L 舟山市"},
    {17, "赣", "江西省", "A 南昌市; B 赣州行署; C 宜春行署; D 吉安行署; E 上饶行署; F 抚州行署; G 九江市; H 景德镇市; J 萍乡市; K 新余市; L 鹰潭市"},
    {18, "鄂", "湖北省", "A 武汉市; B 黄石市; C 十堰市; D 沙市市; E 宜昌市; F 襄樊市; G 鄂州市; H 荆门市; J 黄岗行署; K 孝感行署; L 咸宁行署; M 荆州行署; N 郧阳行署; P 宜昌行署; Q 鄂西自治州"},
    {19, "桂", "广西壮族自治区", "A 南宁市; B 柳州市; C 桂林市; D 梧州市; E 北海市; F 南宁行署; G 柳州行署; H 桂林行署; J 梧州行署; K 玉林行署; L 河池行署; M 百色行署; N 钦州行署; P 防城港区"},
    {20, "甘", "甘肃省", "A 兰州市; B 嘉峪关市; C 金昌市; D 白银市; E 天水市; F 洒泉行署; G 张掖行署; H 武威行署; J 定西行署; K 陇南行署; L 平凉行署; M 庆阳行署; N 临夏回族; P 甘南藏族"},
    {21, "晋", "山西省", "A 太原市; B 大同市; C 阳泉市; D 长治市; E 晋城市; F 朔州市; G 雁北行署; H 忻州行署; J 吕梁行署; K 晋中行署; L 临汾行署; M 运城行署"},
    {22, "蒙", "内蒙古自治区", "A 呼和浩特市; B 包头市; C 乌海市; D 赤峰市; E 呼和浩特市; F 兴安盟; G 锡林郭勒盟; H 乌兰察布盟; J 伊克昭盟; K 巴彦淖尔盟; L 阿拉善盟"},
    {23, "陕", "陕西省", "A 西安市; B 铜川市; C 宝鸡市; D 威阳市; E 渭南行署; F 汉中行署; G 安康行署; H 延安行署; J 商洛行署; K 榆林行署"},
    {24, "吉", "吉林省", "A 长春市; B 吉林市; C 四平市; D 辽源市; E 通化市; F 浑江市; G 白城行署; H 延边朝鲜族"},
    {25, "闽", "福建省", "A 福州市; B 莆田市; C 泉州市; D 厦门市; E 漳州市; F 龙岩行署; G 三明市; H 南平行署; J 宁德行署"},
    {26, "贵", "贵州省", "A 贵阳市; B 六盘水市; C 遵义行署; D 铜仁行署; E 黔西南州; F 毕节行署; G 安顺行署; H 黔东南州; J 黔南州"},
    {27, "青", "青海省", "A 银川市; B 石嘴山市; C 银南行署; D 固原行署"},
    {28, "藏", "西藏自治区", "A 乌鲁木齐市; B 昌吉回族; C 石河子市; D 奎屯市; E 博尔塔拉; F 伊犁哈萨; G 塔城行署; H 阿勒泰行署; J 克拉玛依市; K 吐鲁番行署; L 哈密行署; M 巴音郭愣; N 阿克苏行署; P 克孜勒苏柯; Q 喀什行署; R 和田行署"},
    {29, "川", "四川省", "A 成都市; B 自贡市; C 攀枝花市; D 泸州市; E 德阳市; F 绵阳市; G 广元市; H 遂宁市; J 内江市; K 乐山市; L 万县行署; M 涪陵行署; N 黔江行署; P 宜宾行署; Q 南充行署; R 达县行署; S 雅安行署; T 阿坝藏族; U 甘孜藏族; V 凉山彝族"},
    {30, "宁", "宁夏回族自治区", "A 西宁市; B 海东行署; C 海北州; D 黄南行署; E 海南州; F 果洛州; G 玉树州; H 海西州"},
    {31, "军", "总部", "A 总部"},
    {32, "空", "空军", "A 空军"},
    {33, "海", "海军", "A 海军"},
    {34, "沈", "沈阳军区", "A 沈阳军区"},
    {35, "南", "南京军区", "A 南京军区"},
    {36, "广", "广州军区", "A 广州军区"},
    {37, "成", "成都军区", "A 成都军区"},
    {38, "兰", "兰州军区", "A 兰州军区"},
    {39, "济", "济南军区", "A 济南军区"},
    {40, "北", "北京军区", "A 北京军区"},
    {41, "使", "大使馆", "A 大使馆"},
};
// clang-format on

// The city texts that end in a space, which the list above cannot show.
const struct {
  // Matched against Province::index together with the letter, so a pair that names no listed entry
  // would silently change nothing.
  int province;
  char letter;
} kTrailingSpace[] = {{11, 'N'}, {13, 'M'}, {18, 'H'}};

// The common form for both sides of the comparison: parsed expectations and the product's
// PlateCityInfo are each reduced to these three values. The defaulted equality compares all three,
// and QVector's own comparison relies on it.
struct City {
  int letterIndex;
  QChar letter;
  QString name;
  bool operator==(const City&) const = default;
};

// Splits on "; " only, so a comma inside a text survives. For 沪 the last entry gives letter S and
// everything after "S " as its name, with letterIndex 16 although it is the fifth city.
QVector<City> expectedCities(const Province& p) {
  static const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
  QVector<City> out;
  for (const QString& entry : QString::fromUtf8(p.entries).split(QStringLiteral("; "))) {
    const char letter = entry.at(0).toLatin1();
    QString name = entry.mid(2);
    // The separator and the space after the letter are the only blanks the list shows clearly, so
    // the trailing one is added from the side table after parsing.
    for (const auto& t : kTrailingSpace)
      if (t.province == p.index && t.letter == letter) name += QLatin1Char(' ');
    // The index is the distance from the start of kAlphabet. It needs a letter that occurs there,
    // since strchr returns null for one that does not.
    out.push_back({int(std::strchr(kAlphabet, letter) - kAlphabet), QChar::fromLatin1(letter), name});
  }
  return out;
}

// GoogleTest finds this by argument-dependent lookup and prints readable cities when a comparison
// fails. The quotes around the name make a trailing space visible.
std::ostream& operator<<(std::ostream& os, const City& c) {
  return os << c.letterIndex << ' ' << c.letter.toLatin1() << " '" << c.name.toStdString() << "'";
}

// Needs neither a widget nor the fake engine, hence a plain TEST without the fixture.
TEST(PlateProvinceTableTest, HoldsTheFortyTwoProvincesExactlyAsListed) {
  // Ties the length of kExpected to the product's constant at compile time; a province added on
  // one side alone does not build.
  static_assert(std::size(kExpected) == PlateProvinceTable::kProvinces);
  const QVector<PlateProvinceInfo>& table = PlateProvinceTable::provinces();
  // Must stop the test on a mismatch, because the loop indexes the table with at() up to 41.
  ASSERT_EQ(table.size(), 42);
  for (const Province& want : kExpected) {
    SCOPED_TRACE(want.index);
    const PlateProvinceInfo& got = table.at(want.index);
    EXPECT_EQ(got.provinceNo, want.index);
    EXPECT_EQ(got.plateCode, QString::fromUtf8(want.code));
    EXPECT_EQ(got.provinceName, QString::fromUtf8(want.name));
    QVector<City> cities;
    // Only these three fields of a city are compared; the order of the cities counts as well.
    for (const PlateCityInfo& c : got.cities) cities.push_back({c.letterIndex, c.letter, c.cityName});
    EXPECT_EQ(cities, expectedCities(want));
  }
  // The swapped lists and the spaces, spelt out.
  EXPECT_EQ(table.at(14).cities.at(0).cityName, QStringLiteral("拉萨市"));
  EXPECT_EQ(table.at(28).cities.at(0).cityName, QStringLiteral("乌鲁木齐市"));
  EXPECT_EQ(table.at(27).cities.at(0).cityName, QStringLiteral("银川市"));
  EXPECT_EQ(table.at(30).cities.at(0).cityName, QStringLiteral("西宁市"));
  // These lists have no letter gaps up to the city in question, so position and letter index
  // agree: N is at 12 here, M at 11 and H at 7 below.
  EXPECT_EQ(table.at(11).cities.at(12).cityName, QStringLiteral("黑河地区行 "));
  EXPECT_EQ(table.at(13).cities.at(11).cityName, QStringLiteral("聊城行署 "));
  EXPECT_EQ(table.at(18).cities.at(7).cityName, QStringLiteral("荆门市 "));
}

// Adds nothing to PlateTest; it gives the dialog test a suite name of its own.
class PlateProvinceChoiceTest : public PlateTest {};

// The operator's view: the first 31 provinces in the province box, and for
// each the city box with every city text and letter, spaces kept.
TEST_F(PlateProvinceChoiceTest, TheDialogOffersTheFirstThirtyOneProvincesWithTheirCities) {
  CLPRPlateAreaSetDialog dialog;
  auto* province = dialog.findChild<QComboBox*>(QStringLiteral("comboBoxProvinceName"));
  auto* city = dialog.findChild<QComboBox*>(QStringLiteral("comboBoxCityName"));
  // findChild finds the boxes by object name and returns null after a rename, which has to end the
  // test before the first use.
  ASSERT_TRUE(province && city);
  ASSERT_EQ(province->count(), PlateProvinceTable::kOffered);
  for (int i = 0; i < PlateProvinceTable::kOffered; ++i) {
    const Province& want = kExpected[i];
    SCOPED_TRACE(want.index);
    // The city box is read straight after this call, so the dialog has to refill it synchronously.
    // QComboBox signals no change when the index is already current, so a dialog that opens on row
    // 0 must have filled the cities by then.
    province->setCurrentIndex(i);
    EXPECT_EQ(province->currentText(), QString::fromUtf8(want.name) + '_' + QString::fromUtf8(want.code));
    EXPECT_EQ(province->currentData().toInt(), want.index);
    QStringList shown, wanted;
    // Text and data are joined into one string per item, so a single list comparison covers order,
    // number, text and data. For 津 the fourth item reads "出租车_E=4": the data is the letter index,
    // not row 3.
    for (int c = 0; c < city->count(); ++c)
      shown << city->itemText(c) + '=' + QString::number(city->itemData(c).toInt());
    for (const City& c : expectedCities(want))
      wanted << c.name + '_' + c.letter + '=' + QString::number(c.letterIndex);
    EXPECT_EQ(shown, wanted);
  }
}

}  // namespace
}  // namespace platetest

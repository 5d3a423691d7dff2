#include "PlateProvinceTable.h"

#include <QStringList>
#include <cstring>

namespace {

struct Row {
  const char* code;
  const char* name;
  // Entries "<letter><city>" separated by '|'; empty: one entry, letter A,
  // with the province's own name.
  const char* cities;
};

// clang-format off
const Row kRows[PlateProvinceTable::kProvinces] = {
    {"京", "北京市", "A北京市|B出租车以及营运车辆|C北京市|E北京市|F北京市|G远郊区县"},
    {"津", "天津市", "A天津市|B天津市|C天津市|E出租车"},
    {"沪", "上海市", "A上海市|B上海市|C远郊区县, 不准进外环|D上海市|S崇明、长兴、横沙三岛, 不准上陆地"},
    {"渝", "重庆市", "A重庆市区（江南）|B重庆市区（江北）|C永川区|D万州区|E涪陵区|F黔江区"},
    {"琼", "海南省", "A海口市|B三亚市|C琼北市"},
    {"皖", "安徽省", "A合肥市|B芜湖市|C蚌埠市|D淮南市|E马鞍山市|F淮北市|G铜陵市|H安庆市|J黄山市|K阜阳行署|L宿县行署|M滁县行署|N六安行署|P宜城行署|Q巢湖行署|R池州行署"},
    {"粤", "广东省", "A广州市|B深圳市|C珠海市|D汕头市|E佛山市|F韶关市|G湛江市|H肇庆市|J江门市|K茂名市|L惠州市|M梅州市|N汕尾市|P河源市|Q阳江市|R清远市|S东莞市|T中山市|U潮州市|V揭阳市"},
    {"冀", "河北省", "A石家庄市|B唐山市|C秦皇岛市|D邯郸市|E刑台市|F保定市|G张家口市|H承德市|J沧州市|K邯郸行署|L刑台行署|M保定行署|N张家口行署|P承德行署|Q廊坊市|R沧州行署|S衡水行署"},
    {"豫", "河南省", "A郑州市|B开封市|C洛阳市|D平顶山市|E安阳市|F鹤壁市|G新乡市|H焦作市|J濮阳市|K许昌市|L漯河市|M三门峡市|N商丘行署|P周口行署|Q驻马店行署|R南阳行署|S信阳行署"},
    {"云", "云南省", "A昆明市|B东川市|C昭通行署|D曲靖行署|E楚雄彝族|F玉溪行署|G红河哈尼族|H文山壮族苗|J思茅行署|K西双版纳|L大理白族|M保山行署|N德宏傣族|P丽江行署|Q怒江傈族|R迪庆藏族|S临沧行署"},
    {"辽", "辽宁省", "A沈阳市|B大连市|C鞍山市|D抚顺市|E本溪市|F丹东市|G锦州市|H营口市|J阜新市|K辽阳市|L盘锦市|M铁岭市|N朝阳市|P葫芦岛市"},
    {"黑", "黑龙江省", "A哈尔滨市|B齐齐哈尔市|C牡丹江市|D佳木斯市|E大庆市|F伊春市|G鸡西市|H鹤岗市|J双鸭山市|K七台河市|L松花江行署|M绥化行署|N黑河地区行 |P大兴安岭行"},
    {"湘", "湖南省", "A长沙市|B株州市|C湘潭市|D衡阳市|E邵阳市|F岳阳市|G大庸市|H益阳行署|J常德市|K娄底行署|L郴州行署|M零陵行署|N杯化行署|P湘西自治州"},
    {"鲁", "山东省", "A济南市|B青岛市|C淄博市|D东营市|E烟台市|F潍坊市|G济宁市|H泰安市|J日照市|K惠州行署|L德州行署|M聊城行署 |N临沂行署|P荷泽行署|Q莱芜市"},
    {"新", "新疆维吾尔自治区", "A拉萨市|B昌都|C山南|D日喀则|E那曲|F阿里|G林芝"},
    {"苏", "江苏省", "A南京市|B无锡市|C徐州市|D常州市|E苏州市|F南通市|G连云港市|H淮阴市|J盐城市|K扬州市|L镇江市"},
    {"浙", "浙江省", "A杭州市|B宁波市|C温州市|D绍兴市|E湖州市|F嘉兴市|G金华市|H衢州市|J台州行署|K丽水行署|L舟山市"},
    {"赣", "江西省", "A南昌市|B赣州行署|C宜春行署|D吉安行署|E上饶行署|F抚州行署|G九江市|H景德镇市|J萍乡市|K新余市|L鹰潭市"},
    {"鄂", "湖北省", "A武汉市|B黄石市|C十堰市|D沙市市|E宜昌市|F襄樊市|G鄂州市|H荆门市 |J黄岗行署|K孝感行署|L咸宁行署|M荆州行署|N郧阳行署|P宜昌行署|Q鄂西自治州"},
    {"桂", "广西壮族自治区", "A南宁市|B柳州市|C桂林市|D梧州市|E北海市|F南宁行署|G柳州行署|H桂林行署|J梧州行署|K玉林行署|L河池行署|M百色行署|N钦州行署|P防城港区"},
    {"甘", "甘肃省", "A兰州市|B嘉峪关市|C金昌市|D白银市|E天水市|F洒泉行署|G张掖行署|H武威行署|J定西行署|K陇南行署|L平凉行署|M庆阳行署|N临夏回族|P甘南藏族"},
    {"晋", "山西省", "A太原市|B大同市|C阳泉市|D长治市|E晋城市|F朔州市|G雁北行署|H忻州行署|J吕梁行署|K晋中行署|L临汾行署|M运城行署"},
    {"蒙", "内蒙古自治区", "A呼和浩特市|B包头市|C乌海市|D赤峰市|E呼和浩特市|F兴安盟|G锡林郭勒盟|H乌兰察布盟|J伊克昭盟|K巴彦淖尔盟|L阿拉善盟"},
    {"陕", "陕西省", "A西安市|B铜川市|C宝鸡市|D威阳市|E渭南行署|F汉中行署|G安康行署|H延安行署|J商洛行署|K榆林行署"},
    {"吉", "吉林省", "A长春市|B吉林市|C四平市|D辽源市|E通化市|F浑江市|G白城行署|H延边朝鲜族"},
    {"闽", "福建省", "A福州市|B莆田市|C泉州市|D厦门市|E漳州市|F龙岩行署|G三明市|H南平行署|J宁德行署"},
    {"贵", "贵州省", "A贵阳市|B六盘水市|C遵义行署|D铜仁行署|E黔西南州|F毕节行署|G安顺行署|H黔东南州|J黔南州"},
    {"青", "青海省", "A银川市|B石嘴山市|C银南行署|D固原行署"},
    {"藏", "西藏自治区", "A乌鲁木齐市|B昌吉回族|C石河子市|D奎屯市|E博尔塔拉|F伊犁哈萨|G塔城行署|H阿勒泰行署|J克拉玛依市|K吐鲁番行署|L哈密行署|M巴音郭愣|N阿克苏行署|P克孜勒苏柯|Q喀什行署|R和田行署"},
    {"川", "四川省", "A成都市|B自贡市|C攀枝花市|D泸州市|E德阳市|F绵阳市|G广元市|H遂宁市|J内江市|K乐山市|L万县行署|M涪陵行署|N黔江行署|P宜宾行署|Q南充行署|R达县行署|S雅安行署|T阿坝藏族|U甘孜藏族|V凉山彝族"},
    {"宁", "宁夏回族自治区", "A西宁市|B海东行署|C海北州|D黄南行署|E海南州|F果洛州|G玉树州|H海西州"},
    {"军", "总部", ""},
    {"空", "空军", ""},
    {"海", "海军", ""},
    {"沈", "沈阳军区", ""},
    {"南", "南京军区", ""},
    {"广", "广州军区", ""},
    {"成", "成都军区", ""},
    {"兰", "兰州军区", ""},
    {"济", "济南军区", ""},
    {"北", "北京军区", ""},
    {"使", "大使馆", ""},
};
// clang-format on

QVector<PlateProvinceInfo> build() {
  QVector<PlateProvinceInfo> table;
  for (int i = 0; i < PlateProvinceTable::kProvinces; ++i) {
    const Row& row = kRows[i];
    PlateProvinceInfo p;
    p.provinceNo = i;
    p.plateCode = QString::fromUtf8(row.code);
    p.provinceName = QString::fromUtf8(row.name);
    const QString cities = QString::fromUtf8(row.cities);
    if (cities.isEmpty()) {
      p.cities.push_back({0, QLatin1Char('A'), p.provinceName});
    } else {
      for (const QString& entry : cities.split(QLatin1Char('|'))) {
        const QChar letter = entry.at(0);
        const char* found = std::strchr(PlateProvinceTable::kPlateLetters, letter.toLatin1());
        p.cities.push_back({int(found - PlateProvinceTable::kPlateLetters), letter, entry.mid(1)});
      }
    }
    table.push_back(p);
  }
  return table;
}

}  // namespace

const QVector<PlateProvinceInfo>& PlateProvinceTable::provinces() {
  static const QVector<PlateProvinceInfo> table = build();
  return table;
}

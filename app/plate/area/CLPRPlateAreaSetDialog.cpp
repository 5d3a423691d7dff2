/*
 * Builds a form around one PLATE_AREA_INFO block and carries that block between widgets, picture
 * and camera record. Showing the dialog starts a read; a successful answer is copied from m_record
 * into m_area, spread over the widgets by onUpdateConfig() and given to m_picture. OK takes the
 * reverse path: onApply() checks the widths, gathers widgets and drawn shapes into m_area, copies
 * it into m_record and writes, and the dialog closes once the write succeeds. setDeviceChannel()
 * must come before the dialog is shown, because showEvent() reads at once.
 */
#include "CLPRPlateAreaSetDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QStandardItemModel>
#include <QToolButton>
#include <cstring>

#include "CLabelPlateArea.h"
#include "PlateProvinceTable.h"
#include "exchange/PlateRequest.h"
#include "widgets/editors/CCheckCombox.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kPlateTypeBits = 8;  // the record keeps plate types in one byte
constexpr int kByteBits = 8;
constexpr int kBrandBits = 32;

// A text's position is its bit in the record's mask, here and in the three lists below, so
// inserting or reordering texts would change what stored masks mean. These ten reach bit 9; the
// last two do not fit in kPlateTypeBits.
const char* const kPlateTypes[] = {
    "Plate Unknown", "Plate Blue",        "Plate Black",         "Plate Yellow", "Plate Yellow2",
    "Plate Police",  "Plate Army Police", "Plate Individuality", "Plate Army",   "Plate Army2"};
// Takes bits 0 to 23 of the 32-bit mask; bits 24 to 31 have no item, and checkedMask() returns
// them as read.
const char* const kBrands[] = {"Unknown", "Toyota",    "Volkswagen", "Honda",   "Peugeot", "Hyundai",
                               "Buick",   "Audi",      "Kia",        "Jeep",    "Tord",    "Benz",
                               "BMW",     "Mazda",     "Suzuki",     "Citroen", "Nissan",  "Mitsubishi",
                               "Lexus",   "Chevrolet", "Volvo",      "Fiat",    "BYD",     "Chery"};
const char* const kSizes[] = {"Car", "Minibus"};
const char* const kColors[] = {"Bule", "Yellow", "White", "Black", "Other"};

QLabel* label(const char* name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

// W needs a constructor that takes a QWidget pointer. Layouts are made with nullptr and get their
// owner later, from setLayout() or addLayout().
template <typename W>
W* named(const char* name, QWidget* parent) {
  auto* w = new W(parent);
  w->setObjectName(QLatin1String(name));
  return w;
}

// 120 wide and 20 to 25 high: the plain rows of the right-hand grid.
void rowSize(QWidget* w) {
  w->setFixedWidth(120);
  w->setMinimumHeight(20);
  w->setMaximumHeight(25);
}

QToolButton* button(const char* name, const QString& text, QWidget* parent) {
  auto* b = named<QToolButton>(name, parent);
  b->setText(text);
  b->setFixedSize(75, 25);
  return b;
}

}  // namespace

CLPRPlateAreaSetDialog::CLPRPlateAreaSetDialog(QWidget* parent) : CBoxDialog(parent) {
  setObjectName(QStringLiteral("CLPRPlateAreaSetDialog"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowTitle(tr("Plate Area and Config"));
  setTitleBold(true);
  resize(940, 500);
  setMinimumSize(750, 500);
  setMaximumSize(940, 550);
  buildForm();

  for (const PlateProvinceInfo& p : PlateProvinceTable::provinces()) {
    // Relies on the table being ordered by provinceNo: the first number at or above kOffered ends
    // the list. The number, not the row, is kept as item data and is what the record stores.
    if (p.provinceNo >= PlateProvinceTable::kOffered) break;
    m_province->addItem(QStringLiteral("%1_%2").arg(p.provinceName, p.plateCode), p.provinceNo);
  }
  // Adding the first item selected row 0 before any slot was connected. Going to -1 and, after the
  // connects, back to 0 makes currentIndexChanged fire, which fills the city list and the prefix.
  m_province->setCurrentIndex(-1);
  connect(m_province, &QComboBox::currentIndexChanged, this,
          &CLPRPlateAreaSetDialog::onCurrentProvinecNameChanged);
  connect(m_city, &QComboBox::currentIndexChanged, this, &CLPRPlateAreaSetDialog::onCurrentCityNameChanged);
  m_province->setCurrentIndex(0);

  fillChoices();
  m_maxWidth->setText(QStringLiteral("160"));
  m_minWidth->setText(QStringLiteral("100"));
  // The validators restrict typing only and let numbers below kMinPlateWidth through: 20 can be
  // typed and is turned down in onApply(). setText() passes them by, so a width read from the
  // camera is shown whatever its value.
  m_maxWidth->setValidator(new QIntValidator(0, kEditorMaximum, m_maxWidth));
  m_minWidth->setValidator(new QIntValidator(0, kEditorMaximum, m_minWidth));
  // A child hidden by an explicit hide() stays hidden when the dialog is shown. OK still reaches
  // the Apply slot, since onOK() calls it.
  m_enable->hide();
  m_plateColorLabel->hide();
  m_plateColor->hide();
  m_apply->hide();

  // The request works on m_record's own bytes, so the array has to stay in place while the request
  // uses it.
  m_request = new PlateRequest(plate::kAreaSet, m_record.data(), int(m_record.size()), this);
  connect(m_ok, &QToolButton::clicked, this, &CLPRPlateAreaSetDialog::onOK);
  connect(m_cancel, &QToolButton::clicked, this, &CLPRPlateAreaSetDialog::onCancel);
  connect(m_apply, &QToolButton::clicked, this, &CLPRPlateAreaSetDialog::onApply);
  connect(m_enable, &QCheckBox::stateChanged, this, &CLPRPlateAreaSetDialog::onStateChanged);
  connect(m_request, &PlateRequest::readAnswered, this, &CLPRPlateAreaSetDialog::onUpdateGetLPRAreaSetConfig);
  connect(m_request, &PlateRequest::writeAnswered, this,
          &CLPRPlateAreaSetDialog::onUpdateSetLPRAreaSetConfig);
  connect(m_minWidth, &QLineEdit::textChanged, this, &CLPRPlateAreaSetDialog::onMinPlateCodeWidthChanged);
  connect(m_maxWidth, &QLineEdit::textChanged, this, &CLPRPlateAreaSetDialog::onMaxPlateCodeWidthChanged);
  connect(this, &CLPRPlateAreaSetDialog::setMaxOrMinPlateSize, m_picture,
          &CLabelPlateArea::onSetMaxOrMinPlateSize);
}

void CLPRPlateAreaSetDialog::buildForm() {
  auto* outer = named<QGridLayout>("gridLayout_3", nullptr);
  setLayout(outer);
  outer->setSpacing(10);
  outer->setContentsMargins(0, 50, 0, 10);

  m_picture = named<CLabelPlateArea>("labelPicture", this);
  m_picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_picture->setMinimumSize(640, 360);
  m_picture->setMaximumSize(640, 360);
  outer->addWidget(m_picture, 0, 0);

  auto* right = named<QGridLayout>("gridLayout_2", nullptr);
  right->setSpacing(10);
  m_enable = named<QCheckBox>("checkBoxEnable", this);
  m_enable->setText(tr("Enable"));
  m_enable->setFixedWidth(120);
  m_enable->setMinimumHeight(20);
  right->addWidget(m_enable, 0, 0);

  auto* provinceLabel = label("labelProvince", tr("Province Name"), this);
  m_province = named<QComboBox>("comboBoxProvinceName", this);
  auto* cityLabel = label("label_2", tr("City Name"), this);
  m_city = named<QComboBox>("comboBoxCityName", this);
  auto* prefixLabel = label("labelLicensePlatePrefix", tr("License plate prefix"), this);
  m_prefix = label("labellabelLicensePlatePrefixShow", QString(), this);
  auto* typeLabel = label("labelPlateType", tr("Plate Type"), this);
  m_plateType = named<CCheckCombox>("comboBoxPlateType", this);
  m_plateColorLabel = label("labellabelPlateColor", tr("Plate Color"), this);
  m_plateColor = named<CCheckCombox>("comboBoxPlateColorType", this);
  auto* brandLabel = label("labelVehicleBrondType", tr("Vehicle Brond Type"), this);
  m_brand = named<CCheckCombox>("comboBoxVehicleBrondType", this);
  auto* sizeLabel = label("labelVehicleSizeType", tr("Vehicle Size Type"), this);
  m_size = named<CCheckCombox>("comboBoxVehicleSizeType", this);
  auto* colorLabel = label("labelVehicleColorType", tr("Vehicle Color Type"), this);
  m_color = named<CCheckCombox>("comboBoxVehicleColorType", this);
  auto* maxLabel = label("label", tr("Max Width"), this);
  m_maxWidth = named<QLineEdit>("lineEditMaxWidth", this);
  auto* minLabel = label("label_3", tr("Min Width"), this);
  m_minWidth = named<QLineEdit>("lineEditMinWidth", this);
  for (QWidget* w : {static_cast<QWidget*>(provinceLabel), static_cast<QWidget*>(m_province),
                     static_cast<QWidget*>(cityLabel), static_cast<QWidget*>(m_city),
                     static_cast<QWidget*>(prefixLabel), static_cast<QWidget*>(m_prefix),
                     static_cast<QWidget*>(m_plateColorLabel), static_cast<QWidget*>(m_plateColor),
                     static_cast<QWidget*>(maxLabel), static_cast<QWidget*>(m_maxWidth),
                     static_cast<QWidget*>(minLabel), static_cast<QWidget*>(m_minWidth)})
    rowSize(w);
  for (QWidget* w :
       {static_cast<QWidget*>(brandLabel), static_cast<QWidget*>(sizeLabel),
        static_cast<QWidget*>(colorLabel), static_cast<QWidget*>(m_brand), static_cast<QWidget*>(m_size),
        static_cast<QWidget*>(m_color), static_cast<QWidget*>(m_plateType)})
    w->setFixedWidth(120);
  const std::pair<QWidget*, QWidget*> rows[] = {{provinceLabel, m_province},
                                                {cityLabel, m_city},
                                                {prefixLabel, m_prefix},
                                                {typeLabel, m_plateType},
                                                {m_plateColorLabel, m_plateColor},
                                                {brandLabel, m_brand},
                                                {sizeLabel, m_size},
                                                {colorLabel, m_color},
                                                {maxLabel, m_maxWidth},
                                                {minLabel, m_minWidth}};
  // Row 0 holds the Enable box, so the ten pairs fill rows 1 to 10 and the spacer below them takes
  // row 11 across both columns.
  int row = 1;
  for (const auto& [left, field] : rows) {
    right->addWidget(left, row, 0);
    right->addWidget(field, row, 1);
    ++row;
  }
  right->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0, 1, 2);
  outer->addLayout(right, 0, 1, 2, 1);
  outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);

  auto* buttons = named<QGridLayout>("gridLayout", nullptr);
  buttons->setSpacing(15);
  m_apply = button("toolButtonApply", tr("Apply"), this);
  m_ok = button("toolButtonOK", tr("OK"), this);
  m_cancel = button("toolButtonCancel", tr("Cancel"), this);
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
  buttons->addWidget(m_apply, 0, 1);
  buttons->addWidget(m_ok, 0, 2);
  buttons->addWidget(m_cancel, 0, 3);
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
  outer->addLayout(buttons, 2, 0, 1, 2);
}

void CLPRPlateAreaSetDialog::fillChoices() {
  // Item i stands for bit i, the order showMask() and checkedMask() count on.
  auto fill = [this](CCheckCombox* box, const char* const* texts, int count) {
    box->clear();
    for (int i = 0; i < count; ++i) box->addCheckItem(tr(texts[i]), false, i, 0);
  };
  fill(m_plateType, kPlateTypes, int(std::size(kPlateTypes)));
  fill(m_brand, kBrands, int(std::size(kBrands)));
  fill(m_size, kSizes, int(std::size(kSizes)));
  fill(m_color, kColors, int(std::size(kColors)));
  // The record keeps plate types in one byte: the types beyond it cannot be
  // stored, so they cannot be chosen either.
  if (auto* model = qobject_cast<QStandardItemModel*>(m_plateType->model())) {
    for (int i = kPlateTypeBits; i < model->rowCount(); ++i) model->item(i)->setEnabled(false);
  }
}

void CLPRPlateAreaSetDialog::setDeviceChannel(long device, int channel) {
  m_request->setTarget(device, channel);
}

int CLPRPlateAreaSetDialog::setAreaAndPicture(const plate::PLATE_AREA_INFO* block, const QString& path) {
  // A null block keeps the previous area. A later successful read replaces m_area in either case,
  // and only then does m_picture receive the path.
  if (block) m_area = *block;
  m_picturePath = path;
  if (!path.isEmpty()) onUpdateCapturePic(path);
  return 1;
}

int CLPRPlateAreaSetDialog::copyAreaBlock(plate::PLATE_AREA_INFO* out) const {
  if (out) *out = m_area;
  return 1;
}

void CLPRPlateAreaSetDialog::onCurrentProvinecNameChanged(int index) {
  const QVariant data = m_province->itemData(index);
  // Index -1 has no data and falls back to province 0. The number is used as a position in
  // provinces(), so each offered entry must sit at the index equal to its provinceNo.
  const int province = data.isValid() ? data.toInt() : 0;
  // clear() reports index -1, which the city slot ignores; the first addItem() then selects row 0
  // and brings the new prefix.
  m_city->clear();
  for (const PlateCityInfo& c : PlateProvinceTable::provinces().at(province).cities)
    m_city->addItem(QStringLiteral("%1_%2").arg(c.cityName, QString(c.letter)), c.letterIndex);
}

void CLPRPlateAreaSetDialog::onCurrentCityNameChanged(int index) {
  if (m_province->currentIndex() < 0 || index < 0) return;
  const PlateProvinceInfo& p = PlateProvinceTable::provinces().at(m_province->currentData().toInt());
  if (index >= p.cities.size()) return;
  m_prefix->setText(p.plateCode + p.cities.at(index).letter);
}

void CLPRPlateAreaSetDialog::onUpdateCapturePic(const QString&) {}

void CLPRPlateAreaSetDialog::showEvent(QShowEvent* event) {
  CBoxDialog::showEvent(event);
  if (!m_picturePath.isEmpty()) onUpdateCapturePic(m_picturePath);
  // Runs at each showing, so a reused dialog asks for the settings again; the form is refilled
  // only when readAnswered reports success.
  m_request->read();
}

void CLPRPlateAreaSetDialog::onUpdateGetLPRAreaSetConfig(int result) {
  if (result < 1) {
    FancyMessageBox::showMessage(tr("Get Area Set Config Failed"));
    return;
  }
  FancyMessageBox::showMessage(tr("Get Area Set Config Success"));
  // m_record is plain bytes, so the block is copied out rather than cast; PLATE_AREA_INFO must
  // therefore match the record's layout byte for byte.
  std::memcpy(&m_area, m_record.data() + plate::kAreaOffset, sizeof m_area);
  onUpdateConfig();
  // The line is kept level and as wide as the area.
  m_area.refLineLeft = m_area.areaX;
  // With areaX 1000 and areaWidth 3000 the line runs from 1000 to 4000; its height is taken from
  // refLineBottom alone.
  m_area.refLineRight = m_area.areaX + m_area.areaWidth;
  m_area.refLineTop = m_area.refLineBottom;
  m_picture->setPlateArea(&m_area, m_picturePath);
}

void CLPRPlateAreaSetDialog::showMask(CCheckCombox* box, uint32_t mask, int bits) {
  // The test i < bits comes first, which keeps the shift below 32 and leaves items past the mask
  // unchecked. Mask 0x05 checks items 0 and 2.
  for (int i = 0; i < box->count(); ++i) box->setItemChecked(i, i < bits && (mask >> i) & 1u);
}

void CLPRPlateAreaSetDialog::onUpdateConfig() {
  m_minWidth->setText(QString::number(m_area.minPlateWidth));
  m_maxWidth->setText(QString::number(m_area.maxPlateWidth));
  // Province first: selecting another one refills m_city, and the city is then looked up in the
  // new list. A number that is not in a list gives -1 and the selection stays.
  const int province = m_province->findData(m_area.provinceIndex);
  if (province >= 0) m_province->setCurrentIndex(province);
  const int city = m_city->findData(m_area.cityLetterIndex);
  if (city >= 0) m_city->setCurrentIndex(city);
  // Byte masks are unsigned: bit 7 is a type of its own.
  showMask(m_plateType, m_area.plateTypeMask, kPlateTypeBits);
  showMask(m_size, m_area.vehicleSizeMask, kByteBits);
  showMask(m_color, m_area.vehicleColorMask, kByteBits);
  showMask(m_brand, uint32_t(m_area.vehicleBrandMask), kBrandBits);
}

// Starts from the old mask and replaces just the bits that have an item. With the two sizes, a
// previous 0xF1 and only the second item checked, bit 0 is cleared and bit 1 set, giving 0xF2.
uint32_t CLPRPlateAreaSetDialog::checkedMask(const CCheckCombox* box, int bits, uint32_t previous) const {
  // Bits without an item in the list are the camera's: they go back as read.
  uint32_t mask = previous;
  for (int i = 0; i < box->count() && i < bits; ++i) {
    mask &= ~(1u << i);
    if (box->isItemChecked(i)) mask |= 1u << i;
  }
  return mask;
}

// Does not close the dialog itself: accept() waits for the answer in
// onUpdateSetLPRAreaSetConfig().
void CLPRPlateAreaSetDialog::onOK() { onApply(); }

void CLPRPlateAreaSetDialog::onApply() {
  const int largest = m_maxWidth->text().toInt();
  const int smallest = m_minWidth->text().toInt();
  // Both limits are allowed values, but the two widths may not be equal: 100 and 160 pass, 160 and
  // 160 do not. An empty field counts as 0 and is turned down too.
  if (largest < kMinPlateWidth || largest > kMaxPlateWidth || smallest < kMinPlateWidth ||
      smallest > kMaxPlateWidth || smallest >= largest) {
    FancyMessageBox::showMessage(tr("MaxWidth or MinWidth error."));
    return;
  }
  // The engine may still be filling or reading the record.
  if (m_request->isOpen()) return;
  m_area.maxPlateWidth = largest;
  m_area.minPlateWidth = smallest;
  m_area.provinceIndex = m_province->currentIndex() < 0 ? 0 : m_province->currentData().toInt();
  m_area.cityLetterIndex = m_city->currentIndex() < 0 ? 0 : m_city->currentData().toInt();
  m_area.plateTypeMask = uint8_t(checkedMask(m_plateType, kPlateTypeBits, m_area.plateTypeMask));
  m_area.vehicleBrandMask = int32_t(checkedMask(m_brand, kBrandBits, uint32_t(m_area.vehicleBrandMask)));
  m_area.vehicleSizeMask = uint8_t(checkedMask(m_size, kByteBits, m_area.vehicleSizeMask));
  m_area.vehicleColorMask = uint8_t(checkedMask(m_color, kByteBits, m_area.vehicleColorMask));
  // Overwrites only the eight area and line fields, so the values gathered above survive. It has
  // to run before the copy below, or the record would go out with the shapes as they were before
  // dragging.
  m_picture->getPlateArea(&m_area);
  std::memcpy(m_record.data() + plate::kAreaOffset, &m_area, sizeof m_area);
  m_request->write();
}

void CLPRPlateAreaSetDialog::onUpdateSetLPRAreaSetConfig(int result) {
  // A failed write leaves the dialog open with its entries, so OK can be pressed again.
  if (result <= 0) {
    FancyMessageBox::showMessage(tr("Set Area Set Config Failed"));
    return;
  }
  FancyMessageBox::showMessage(tr("Set Area Set Config Success"));
  accept();
}

void CLPRPlateAreaSetDialog::onCancel() { accept(); }

void CLPRPlateAreaSetDialog::onStateChanged(int state) {
  const bool on = state > 0;
  for (QWidget* w :
       {static_cast<QWidget*>(m_city), static_cast<QWidget*>(m_plateType), static_cast<QWidget*>(m_province),
        static_cast<QWidget*>(m_maxWidth), static_cast<QWidget*>(m_minWidth),
        static_cast<QWidget*>(m_picture), static_cast<QWidget*>(m_prefix)})
    w->setEnabled(on);
}

void CLPRPlateAreaSetDialog::onMaxPlateCodeWidthChanged(const QString& text) {
  // The new text comes as the argument, the other width from its field. An empty text gives 0,
  // which plateBox() turns into an empty box.
  emit setMaxOrMinPlateSize(text.toInt(), m_minWidth->text().toInt());
}

void CLPRPlateAreaSetDialog::onMinPlateCodeWidthChanged(const QString& text) {
  emit setMaxOrMinPlateSize(m_maxWidth->text().toInt(), text.toInt());
}

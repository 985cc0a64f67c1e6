#include "protect/ui/NewUnitPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "ui/AccessibleWidgets.h"
#include "ui/Dialogs.h"
#include "ui/FormHelpers.h"
#include "ui/Habits.h"
#include "ui/Ucommon.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

// The wizard's texts wrap within its fixed width.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* key = nullptr) {
    QLabel* label = forms::MakeLabel(parent, name, key);
    label->setWordWrap(true);
    return label;
}

QString Megabytes(int64_t bytes) {
    return QString::number(bytes / NewUnitDataPage::kMB);
}

}  // namespace

NewUnitWelcomePage::NewUnitWelcomePage(QObject* owner) : QObject(owner) {
    tbInicio_ = new QWidget;
    tbInicio_->setObjectName("tbInicio");
    Label1_ = MakeLabel(tbInicio_, "Label1", ":new_virtual_unit_title:");
    Label2_ = MakeLabel(tbInicio_, "Label2", ":new_virtual_unit_message:");
    auto* layout = new QVBoxLayout(tbInicio_);
    layout->addWidget(Label1_);
    layout->addSpacing(12);
    layout->addWidget(Label2_);
    layout->addStretch();
}

NewUnitDataPage::NewUnitDataPage(QWidget* dialogOwner, QObject* owner, Measure measure)
    : QObject(owner), dialogOwner_(dialogOwner), measure_(std::move(measure)) {
    tbDatosUnidad_ = new QWidget;
    tbDatosUnidad_->setObjectName("tbDatosUnidad");
    Label5_ = MakeLabel(tbDatosUnidad_, "Label5", ":virtual_unit_basics:");
    Label3_ = MakeLabel(tbDatosUnidad_, "Label3", ":unit_name:");
    txtNombreUnidad_ = new QLineEdit(tbDatosUnidad_);
    txtNombreUnidad_->setObjectName("txtNombreUnidad");
    txtNombreUnidad_->setMaxLength(99);
    txtNombreUnidad_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(
            QStringLiteral("[0-9a-zA-Z \u00E1\u00E9\u00ED\u00F3\u00FA\u00C1\u00C9\u00CD\u00D3\u00DA"
                           "\u00F1\u00D1]*")),
        txtNombreUnidad_));
    Label6_ = MakeLabel(tbDatosUnidad_, "Label6", ":location:");
    lblRutaUnidad_ = MakeLabel(tbDatosUnidad_, "lblRutaUnidad", ":unselected_file:");
    lblRutaUnidad_->setWordWrap(false);
    lblRutaUnidad_->setMinimumWidth(10);
    lblRutaUnidad_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    btnGuardarUnidad_ = forms::MakePlainButton(tbDatosUnidad_, "btnGuardarUnidad", QStringLiteral("..."));
    btnGuardarUnidad_->setFixedSize(32, 32);
    btnGuardarUnidad_->setCursor(Qt::PointingHandCursor);
    lblPartSize_ = MakeLabel(tbDatosUnidad_, "lblPartSize", ":warn_uv_unselected_file:");
    grpStore_ = new QGroupBox(tbDatosUnidad_);
    grpStore_->setObjectName("grpStore");
    lang::SetLangText(grpStore_, ":virtual_unit_store:");
    rbAlmacenamientoDinamico_ = new QRadioButton(grpStore_);
    rbAlmacenamientoDinamico_->setObjectName("rbAlmacenamientoDinamico");
    lang::SetLangText(rbAlmacenamientoDinamico_, ":dynamic_store:");
    lang::SetLangHint(rbAlmacenamientoDinamico_, ":hint_dynamic_store:");
    rbAlmacenamientoDinamico_->setChecked(true);
    rbAlmacenamientoEstatico_ = new QRadioButton(grpStore_);
    rbAlmacenamientoEstatico_->setObjectName("rbAlmacenamientoEstatico");
    lang::SetLangText(rbAlmacenamientoEstatico_, ":static_store:");
    lang::SetLangHint(rbAlmacenamientoEstatico_, ":hint_static_store:");
    lblTamUnidad_ = MakeLabel(grpStore_, "lblTamUnidad", ":size:");
    txtTamUnidad_ = new QLineEdit(grpStore_);
    txtTamUnidad_->setObjectName("txtTamUnidad");
    txtTamUnidad_->setAlignment(Qt::AlignRight);
    txtTamUnidad_->setMaxLength(4);
    txtTamUnidad_->setFixedWidth(70);
    txtTamUnidad_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtTamUnidad_));
    cmbTamUnidad_ = new QComboBox(grpStore_);
    cmbTamUnidad_->setObjectName("cmbTamUnidad");
    cmbTamUnidad_->addItems({lang::Translate(":megabytes:"), lang::Translate(":gigabytes:")});
    cmbTamUnidad_->setCurrentIndex(0);
    swReservarAhora_ = new QCheckBox(grpStore_);
    swReservarAhora_->setObjectName("swReservarAhora");
    SetStyleLookup(swReservarAhora_, "switchstyle");
    lblReservarAhora_ = MakeLabel(grpStore_, "lblReservarAhora", ":allocate_now:");
    auto* g = new QVBoxLayout(grpStore_);
    g->addWidget(rbAlmacenamientoDinamico_);
    g->addWidget(rbAlmacenamientoEstatico_);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addSpacing(22);
    sizeRow->addWidget(lblTamUnidad_);
    sizeRow->addWidget(txtTamUnidad_);
    sizeRow->addWidget(cmbTamUnidad_);
    sizeRow->addStretch();
    g->addLayout(sizeRow);
    // The switch has a line of its own: a longer translation of its label wraps there instead of
    // running past the form's edge.
    auto* reserveRow = new QHBoxLayout;
    reserveRow->addSpacing(22);
    reserveRow->addWidget(swReservarAhora_);
    reserveRow->addWidget(lblReservarAhora_, 1);
    g->addLayout(reserveRow);
    // Three lines: the partition, its size and the free space.
    lblPartSize_->setMinimumHeight(lblPartSize_->fontMetrics().lineSpacing() * 3 + 4);
    auto* layout = new QVBoxLayout(tbDatosUnidad_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(Label5_);
    layout->addWidget(Label3_);
    layout->addWidget(txtNombreUnidad_);
    layout->addWidget(Label6_);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(lblRutaUnidad_, 1);
    pathRow->addWidget(btnGuardarUnidad_);
    layout->addLayout(pathRow);
    layout->addWidget(lblPartSize_);
    layout->addWidget(grpStore_);
    layout->addStretch();
    EnableSize(false);

    connect(btnGuardarUnidad_, &QPushButton::clicked, this, &NewUnitDataPage::ChooseFile);
    connect(rbAlmacenamientoDinamico_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) GrowingChosen();
    });
    connect(rbAlmacenamientoEstatico_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) FixedSizeChosen();
    });
    lang::SetLangName(txtNombreUnidad_, ":unit_name:");
    lang::SetLangName(btnGuardarUnidad_, ":save_new_unit:");
    // The size and its switch are heard with their box: "Size" alone does not say of what.
    ui::SetGroupedLangName(txtTamUnidad_, ":size:", ":virtual_unit_store:");
    ui::SetGroupedLangName(cmbTamUnidad_, ":size_unit:", ":virtual_unit_store:");
    ui::SetGroupedLangName(swReservarAhora_, ":allocate_now:", ":virtual_unit_store:");
}

std::vector<QWidget*> NewUnitDataPage::TabStops() const {
    return {txtNombreUnidad_, btnGuardarUnidad_, rbAlmacenamientoDinamico_, rbAlmacenamientoEstatico_,
            txtTamUnidad_,    cmbTamUnidad_,     swReservarAhora_};
}

QWidget* NewUnitDataPage::FirstControl() const {
    return txtNombreUnidad_;
}

void NewUnitDataPage::EnableSize(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblTamUnidad_, cmbTamUnidad_, txtTamUnidad_,
                                                      swReservarAhora_, lblReservarAhora_})
        w->setEnabled(enabled);
}

void NewUnitDataPage::GrowingChosen() {
    txtTamUnidad_->clear();
    swReservarAhora_->setChecked(false);
    EnableSize(false);
}

void NewUnitDataPage::FixedSizeChosen() {
    EnableSize(true);
}

void NewUnitDataPage::LimitSizeDigits(int digits) {
    txtTamUnidad_->setMaxLength(digits);
}

void NewUnitDataPage::ChooseFile() {
    const QString chosen = dialogs::AskFile(
        dialogOwner_, {dialogs::Kind::kSave, lang::Translate(":save_new_unit:"),
                       lang::Translate(":kxvu:") + QStringLiteral(" (*.kxvu)"), QStringLiteral("kxvu")});
    if (chosen.isEmpty()) return;
    lblRutaUnidad_->setText(chosen);
    lblRutaUnidad_->setProperty("langKey", QVariant());  // a path now, not a key
    lblRutaUnidad_->setToolTip(chosen);
    const DiskSpace space = measure_ ? measure_(chosen) : DiskSpace{};
    diskSize_ = space.size;
    diskFree_ = space.free;
    const QStorageInfo info(QFileInfo(chosen).absolutePath());
    const QString root = info.isValid() ? info.rootPath() : QString();
    lblPartSize_->setProperty("langKey", QVariant());
    lblPartSize_->setText(lang::Translate(":partition_sel:") + ": " + root + "\n" +
                          lang::Translate(":partition_size:") + ": " + Megabytes(diskSize_) + " " +
                          lang::Translate(":megabytes:") + ". \n" + lang::Translate(":rem_space:") + ": " +
                          Megabytes(diskFree_) + " " + lang::Translate(":megabytes:") + ".");
}

bool NewUnitDataPage::Complete() const {
    return !txtNombreUnidad_->text().isEmpty() &&
           lblRutaUnidad_->text() != lang::Translate(":unselected_file:") &&
           (rbAlmacenamientoDinamico_->isChecked() || !txtTamUnidad_->text().isEmpty());
}

int64_t NewUnitDataPage::RequestedSize() const {
    const int64_t n = txtTamUnidad_->text().isEmpty() ? 0 : txtTamUnidad_->text().toLongLong();
    const int64_t unit = cmbTamUnidad_->currentIndex() == 0 ? kMB : kGB;
    return n * unit;
}

QString NewUnitDataPage::Name() const {
    return txtNombreUnidad_->text();
}

QString NewUnitDataPage::Path() const {
    return lblRutaUnidad_->text();
}

bool NewUnitDataPage::ReserveNow() const {
    return swReservarAhora_->isChecked();
}

NewUnitSecurityPage::NewUnitSecurityPage(QObject* owner) : QObject(owner) {
    tbSeguridad_ = new QWidget;
    tbSeguridad_->setObjectName("tbSeguridad");
    Label7_ = MakeLabel(tbSeguridad_, "Label7", ":virtual_unit_security:");
    Label10_ = MakeLabel(tbSeguridad_, "Label10", ":virtual_unit_security_question:");
    rbSinCifrar_ = new QRadioButton(tbSeguridad_);
    rbSinCifrar_->setObjectName("rbSinCifrar");
    lang::SetLangText(rbSinCifrar_, ":no_encrypt:");
    rbSinCifrar_->setVisible(false);
    rbCifradoSimple_ = new QRadioButton(tbSeguridad_);
    rbCifradoSimple_->setObjectName("rbCifradoSimple");
    lang::SetLangText(rbCifradoSimple_, ":basic_encrypt:");
    rbCifradoSimple_->setChecked(true);
    rbCifradoDoblePaso_ = new QRadioButton(tbSeguridad_);
    rbCifradoDoblePaso_->setObjectName("rbCifradoDoblePaso");
    lang::SetLangText(rbCifradoDoblePaso_, ":double_encrypt:");
    lblPass_ = MakeLabel(tbSeguridad_, "lblPass", ":password:");
    txtPass_ = new QLineEdit(tbSeguridad_);
    txtPass_->setObjectName("txtPass");
    txtPass_->setEchoMode(QLineEdit::Password);
    lblRepeatPass_ = MakeLabel(tbSeguridad_, "lblRepeatPass", ":repeat_password:");
    txtRepeatPass_ = new QLineEdit(tbSeguridad_);
    txtRepeatPass_->setObjectName("txtRepeatPass");
    txtRepeatPass_->setEchoMode(QLineEdit::Password);
    pbKeyValue_ = new QProgressBar(tbSeguridad_);
    pbKeyValue_->setObjectName("pbKeyValue");
    pbKeyValue_->setRange(0, 10);
    pbKeyValue_->setValue(0);
    pbKeyValue_->setTextVisible(false);
    lblKeyValue_ = MakeLabel(tbSeguridad_, "lblKeyValue", ":key_quality_invalid:");
    lblKeyValue_->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblPass_, txtPass_, lblRepeatPass_, txtRepeatPass_, pbKeyValue_})
        w->setEnabled(false);
    auto* layout = new QVBoxLayout(tbSeguridad_);
    layout->addWidget(Label7_);
    layout->addWidget(Label10_);
    layout->addWidget(rbSinCifrar_);
    layout->addWidget(rbCifradoSimple_);
    layout->addWidget(rbCifradoDoblePaso_);
    layout->addSpacing(8);
    auto* form = new QFormLayout;
    form->addRow(lblPass_, txtPass_);
    form->addRow(lblRepeatPass_, txtRepeatPass_);
    layout->addLayout(form);
    layout->addWidget(pbKeyValue_);
    layout->addWidget(lblKeyValue_);
    layout->addStretch();

    connect(txtPass_, &QLineEdit::textChanged, this, &NewUnitSecurityPage::PasswordChanged);
    connect(rbCifradoSimple_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) OneStepChosen();
    });
    connect(rbSinCifrar_, &QRadioButton::clicked, this, &NewUnitSecurityPage::OneStepChosen);
    connect(rbCifradoDoblePaso_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) TwoStepsChosen();
    });
    lang::SetLangName(txtPass_, ":password:");
    lang::SetLangName(txtRepeatPass_, ":repeat_password:");
}

std::vector<QWidget*> NewUnitSecurityPage::TabStops() const {
    return {rbSinCifrar_, rbCifradoSimple_, rbCifradoDoblePaso_, txtPass_, txtRepeatPass_};
}

QWidget* NewUnitSecurityPage::ChosenControl() const {
    QWidget* chosen = nullptr;
    for (QRadioButton* rb : {rbSinCifrar_, rbCifradoSimple_, rbCifradoDoblePaso_})
        if (rb->isChecked() && rb->isVisible()) chosen = rb;
    return chosen;
}

bool NewUnitSecurityPage::Complete() const {
    return !rbCifradoDoblePaso_->isChecked() ||
           (pbKeyValue_->value() > 0 && txtPass_->text() == txtRepeatPass_->text());
}

bool NewUnitSecurityPage::Plain() const {
    return rbSinCifrar_->isChecked();
}

QString NewUnitSecurityPage::Password() const {
    return txtPass_->text();
}

void NewUnitSecurityPage::OneStepChosen() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblPass_, lblRepeatPass_, txtPass_, txtRepeatPass_, pbKeyValue_})
        w->setEnabled(false);
    lblKeyValue_->hide();
    txtPass_->clear();
    txtRepeatPass_->clear();
    pbKeyValue_->setValue(0);
}

void NewUnitSecurityPage::TwoStepsChosen() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblPass_, lblRepeatPass_, txtPass_, txtRepeatPass_, pbKeyValue_})
        w->setEnabled(true);
    lblKeyValue_->show();
}

void NewUnitSecurityPage::PasswordChanged() {
    pbKeyValue_->setValue(PasswordStrength(txtPass_->text()));
    static const char* const kKeys[] = {":key_quality_invalid:", nullptr, ":key_quality_very_low:", nullptr,
                                        ":key_quality_low:",     nullptr, ":key_quality_medium:",   nullptr,
                                        ":key_quality_good:",    nullptr, ":key_quality_very_good:"};
    const int v = pbKeyValue_->value();
    if (v >= 0 && v <= 10 && kKeys[v] != nullptr) lang::SetLangText(lblKeyValue_, kKeys[v]);
}

NewUnitSuccessPage::NewUnitSuccessPage(QObject* owner) : QObject(owner) {
    tbMsgExito_ = new QWidget;
    tbMsgExito_->setObjectName("tbMsgExito");
    Label8_ = MakeLabel(tbMsgExito_, "Label8", ":virtual_unit_created_successfully:");
    Label8_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(tbMsgExito_);
    layout->addStretch();
    layout->addWidget(Label8_);
    layout->addStretch();
}

QString NewUnitSuccessPage::Text() const {
    return Label8_->text();
}

#include "protect/ui/Ufrmnewvirtualunit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QStorageInfo>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <utility>

#include "data/Udatamodule.h"
#include "platform/Log.h"
#include "platform/SecureWipe.h"
#include "protect/ui/ProtectA11y.h"
#include "protect/vault/VirtualUnit.h"
#include "ui/AccessibleWidgets.h"
#include "ui/Dialogs.h"
#include "ui/FormHelpers.h"
#include "ui/Habits.h"
#include "ui/JobRunner.h"
#include "ui/LoadingOverlay.h"
#include "ui/MessageOverlay.h"
#include "ui/ProgressMonitor.h"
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
    return QString::number(bytes / TfrmNewVirtualUnit::kMB);
}

}  // namespace

// What the worker needs, owned jointly with it so that it never reaches into the form.
struct NewUnitCreationJob {
    std::filesystem::path path;
    QString name;
    QString password;
    std::optional<DNA> dna;
    bool reserve = false;
    bool plain = false;
    int64_t capacity = 0;
    std::atomic<int32_t> progress{0};
    bool created = false;
};

TfrmNewVirtualUnit::DiskSpace TfrmNewVirtualUnit::SpaceOf(const QString& unitPath) {
    const QStorageInfo info(QFileInfo(unitPath).absolutePath());
    DiskSpace s;
    if (!info.isValid() || !info.isReady()) return s;
    s.size = info.bytesTotal();
    s.free = info.bytesAvailable();
    return s;
}

void TfrmNewVirtualUnit::MeasureSpaceWith(std::function<DiskSpace(const QString& unitPath)> measure) {
    diskSpaceOf = std::move(measure);
}

std::optional<TfrmNewVirtualUnit::NewUnit> TfrmNewVirtualUnit::CreatedUnit() const {
    if (!unitCreated) return std::nullopt;
    return NewUnit{createdUnitPath, !createdPlain_, newUnitPassword};
}

TfrmNewVirtualUnit::TfrmNewVirtualUnit(QWidget* owner, Tdata* dm) : QDialog(owner), dm_(dm) {
    setObjectName("frmNewVirtualUnit");
    lang::SetLangText(this, ":create_virtual_unit_caption:");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(607, 468);

    BuildFrame();
    BuildPages();
    BuildOverlays();

    tmrCheckInput = new QTimer(this);
    tmrCheckInput->setObjectName("tmrCheckInput");
    tmrCheckInput->setInterval(50);
    timerLoading = new ui::ProgressMonitor(
        this, [this](const ui::ProgressReading& r) { ShowCreationProgress(r); },
        [this](ui::ProgressReading& r) {
            if (job_) creationProgress = job_->progress.load();
            r.percent = creationProgress.load();
        },
        kLoadingPeriodMs);
    timerLoading->setObjectName("timerLoading");

    ConnectControls();
    SetKeyboardOrderAndNames();

    FormCreate();
    tmrCheckInput->start();
    tmrCheckInputTimer();
    FocusPage();
}

TfrmNewVirtualUnit::~TfrmNewVirtualUnit() {
    jobs_.Close();
    if (!newUnitPassword.isEmpty())
        platform::SecureWipe(newUnitPassword.data(),
                             static_cast<size_t>(newUnitPassword.size()) * sizeof(QChar));
}

// The side picture, the page stack and the buttons under it.
void TfrmNewVirtualUnit::BuildFrame() {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    imgSide = new QFrame(this);
    imgSide->setObjectName("imgSide");
    imgSide->setFixedWidth(150);
    auto* logo = new QLabel(imgSide);
    logo->setPixmap(QPixmap(":/img/logo.png").scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignCenter);
    auto* sideLayout = new QVBoxLayout(imgSide);
    sideLayout->addStretch();
    sideLayout->addWidget(logo);
    sideLayout->addStretch();
    outer->addWidget(imgSide);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(24, 20, 24, 16);
    tbcNavigator = new QStackedWidget(right);
    tbcNavigator->setObjectName("tbcNavigator");
    rightLayout->addWidget(tbcNavigator, 1);
    auto* buttons = new QHBoxLayout;
    btnAnterior = forms::MakeButton(right, "btnAnterior", ":previous:");
    SetStyleLookup(btnAnterior, "buttonstyleEncrypt");
    btnSiguiente = forms::MakeButton(right, "btnSiguiente", ":next:");
    SetStyleLookup(btnSiguiente, "buttonstyleEncrypt");
    btnCancelar = forms::MakeButton(right, "btnCancelar", ":cancel:");
    SetStyleLookup(btnCancelar, "buttonstyleDecrypt");
    buttons->addStretch();
    buttons->addWidget(btnAnterior);
    buttons->addWidget(btnSiguiente);
    buttons->addWidget(btnCancelar);
    rightLayout->addLayout(buttons);
    outer->addWidget(right, 1);
    btnAnterior->hide();
}

// The creation overlay and the wizard's own message box: the shared parts, over the wizard's window
// (the main window under a modal form takes no input).
void TfrmNewVirtualUnit::BuildOverlays() {
    rctLoading = new LoadingOverlay(this, "lblLoadingPerc", LoadingOverlay::Bar::Percent);
    rctGeneralMessage = new MessageOverlay(this, {QSize(420, 180), QMargins(20, 16, 20, 16)});
}

void TfrmNewVirtualUnit::ConnectControls() {
    connect(btnGuardarUnidad, &QPushButton::clicked, this, &TfrmNewVirtualUnit::btnGuardarUnidadClick);
    connect(txtPass, &QLineEdit::textChanged, this, &TfrmNewVirtualUnit::txtPassChangeTracking);
    connect(btnSiguiente, &QPushButton::clicked, this, &TfrmNewVirtualUnit::btnSiguienteClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmNewVirtualUnit::btnCancelarClick);
    connect(btnAnterior, &QPushButton::clicked, this, &TfrmNewVirtualUnit::btnAnteriorClick);
    connect(rbAlmacenamientoDinamico, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbAlmacenamientoDinamicoChange();
    });
    connect(rbAlmacenamientoEstatico, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbAlmacenamientoEstaticoChange();
    });
    connect(rbCifradoSimple, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbCifradoSimpleChange();
    });
    connect(rbSinCifrar, &QRadioButton::clicked, this, &TfrmNewVirtualUnit::rbCifradoSimpleChange);
    connect(rbCifradoDoblePaso, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbCifradoDoblePasoChange();
    });
    connect(tmrCheckInput, &QTimer::timeout, this, &TfrmNewVirtualUnit::tmrCheckInputTimer);
}

void TfrmNewVirtualUnit::SetKeyboardOrderAndNames() {
    lang::SetLangName(txtNombreUnidad, ":unit_name:");
    lang::SetLangName(btnGuardarUnidad, ":save_new_unit:");
    // The size and its switch are heard with their box: "Size" alone does not say of what.
    ui::SetGroupedLangName(txtTamUnidad, ":size:", ":virtual_unit_store:");
    ui::SetGroupedLangName(cmbTamUnidad, ":size_unit:", ":virtual_unit_store:");
    ui::SetGroupedLangName(swReservarAhora, ":allocate_now:", ":virtual_unit_store:");
    lang::SetLangName(txtPass, ":password:");
    lang::SetLangName(txtRepeatPass, ":repeat_password:");
    lang::SetLangName(rctLoading, ":creating_vu:");
    // The form looks as on a light desktop whatever the system's colour scheme.
    protecta11y::UseLightPalette(this);
    // Return presses Next (the focused button, when a button has the focus); never Cancel by default.
    btnSiguiente->setDefault(true);
    QWidget* const order[] = {txtNombreUnidad,
                              btnGuardarUnidad,
                              rbAlmacenamientoDinamico,
                              rbAlmacenamientoEstatico,
                              txtTamUnidad,
                              cmbTamUnidad,
                              swReservarAhora,
                              rbSinCifrar,
                              rbCifradoSimple,
                              rbCifradoDoblePaso,
                              txtPass,
                              txtRepeatPass,
                              btnAnterior,
                              btnSiguiente,
                              btnCancelar};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TfrmNewVirtualUnit::FocusPage() {
    QWidget* page = tbcNavigator->currentWidget();
    QWidget* first = btnSiguiente;
    if (page == tbDatosUnidad) {
        first = txtNombreUnidad;
    } else if (page == tbSeguridad) {
        for (QRadioButton* rb : {rbSinCifrar, rbCifradoSimple, rbCifradoDoblePaso})
            if (rb->isChecked() && rb->isVisible()) first = rb;
    }
    first->setFocus(Qt::TabFocusReason);
}

void TfrmNewVirtualUnit::BuildPages() {
    BuildWelcomePage();
    BuildDataPage();
    BuildSecurityPage();
    BuildSuccessPage();
    for (QWidget* page : {tbInicio, tbDatosUnidad, tbSeguridad, tbMsgExito}) tbcNavigator->addWidget(page);
    tbcNavigator->setCurrentIndex(0);
    for (QWidget* w : std::initializer_list<QWidget*>{lblTamUnidad, cmbTamUnidad, txtTamUnidad,
                                                      swReservarAhora, lblReservarAhora})
        w->setEnabled(false);
}

// 1: welcome.
void TfrmNewVirtualUnit::BuildWelcomePage() {
    tbInicio = new QWidget;
    tbInicio->setObjectName("tbInicio");
    Label1 = MakeLabel(tbInicio, "Label1", ":new_virtual_unit_title:");
    Label2 = MakeLabel(tbInicio, "Label2", ":new_virtual_unit_message:");
    auto* l1 = new QVBoxLayout(tbInicio);
    l1->addWidget(Label1);
    l1->addSpacing(12);
    l1->addWidget(Label2);
    l1->addStretch();
}

// 2: name, location and storage.
void TfrmNewVirtualUnit::BuildDataPage() {
    tbDatosUnidad = new QWidget;
    tbDatosUnidad->setObjectName("tbDatosUnidad");
    Label5 = MakeLabel(tbDatosUnidad, "Label5", ":virtual_unit_basics:");
    Label3 = MakeLabel(tbDatosUnidad, "Label3", ":unit_name:");
    txtNombreUnidad = new QLineEdit(tbDatosUnidad);
    txtNombreUnidad->setObjectName("txtNombreUnidad");
    txtNombreUnidad->setMaxLength(99);
    txtNombreUnidad->setValidator(new QRegularExpressionValidator(
        QRegularExpression(
            QStringLiteral("[0-9a-zA-Z \u00E1\u00E9\u00ED\u00F3\u00FA\u00C1\u00C9\u00CD\u00D3\u00DA"
                           "\u00F1\u00D1]*")),
        txtNombreUnidad));
    Label6 = MakeLabel(tbDatosUnidad, "Label6", ":location:");
    lblRutaUnidad = MakeLabel(tbDatosUnidad, "lblRutaUnidad", ":unselected_file:");
    lblRutaUnidad->setWordWrap(false);
    lblRutaUnidad->setMinimumWidth(10);
    lblRutaUnidad->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    btnGuardarUnidad = forms::MakePlainButton(tbDatosUnidad, "btnGuardarUnidad", QStringLiteral("..."));
    btnGuardarUnidad->setFixedSize(32, 32);
    btnGuardarUnidad->setCursor(Qt::PointingHandCursor);
    lblPartSize = MakeLabel(tbDatosUnidad, "lblPartSize", ":warn_uv_unselected_file:");
    grpStore = new QGroupBox(tbDatosUnidad);
    grpStore->setObjectName("grpStore");
    lang::SetLangText(grpStore, ":virtual_unit_store:");
    rbAlmacenamientoDinamico = new QRadioButton(grpStore);
    rbAlmacenamientoDinamico->setObjectName("rbAlmacenamientoDinamico");
    lang::SetLangText(rbAlmacenamientoDinamico, ":dynamic_store:");
    lang::SetLangHint(rbAlmacenamientoDinamico, ":hint_dynamic_store:");
    rbAlmacenamientoDinamico->setChecked(true);
    rbAlmacenamientoEstatico = new QRadioButton(grpStore);
    rbAlmacenamientoEstatico->setObjectName("rbAlmacenamientoEstatico");
    lang::SetLangText(rbAlmacenamientoEstatico, ":static_store:");
    lang::SetLangHint(rbAlmacenamientoEstatico, ":hint_static_store:");
    lblTamUnidad = MakeLabel(grpStore, "lblTamUnidad", ":size:");
    txtTamUnidad = new QLineEdit(grpStore);
    txtTamUnidad->setObjectName("txtTamUnidad");
    txtTamUnidad->setAlignment(Qt::AlignRight);
    txtTamUnidad->setMaxLength(4);
    txtTamUnidad->setFixedWidth(70);
    txtTamUnidad->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtTamUnidad));
    cmbTamUnidad = new QComboBox(grpStore);
    cmbTamUnidad->setObjectName("cmbTamUnidad");
    cmbTamUnidad->addItems({lang::Translate(":megabytes:"), lang::Translate(":gigabytes:")});
    cmbTamUnidad->setCurrentIndex(0);
    swReservarAhora = new QCheckBox(grpStore);
    swReservarAhora->setObjectName("swReservarAhora");
    SetStyleLookup(swReservarAhora, "switchstyle");
    lblReservarAhora = MakeLabel(grpStore, "lblReservarAhora", ":allocate_now:");
    auto* g = new QVBoxLayout(grpStore);
    g->addWidget(rbAlmacenamientoDinamico);
    g->addWidget(rbAlmacenamientoEstatico);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addSpacing(22);
    sizeRow->addWidget(lblTamUnidad);
    sizeRow->addWidget(txtTamUnidad);
    sizeRow->addWidget(cmbTamUnidad);
    sizeRow->addStretch();
    g->addLayout(sizeRow);
    // The switch has a line of its own: a longer translation of its label wraps there instead of
    // running past the form's edge.
    auto* reserveRow = new QHBoxLayout;
    reserveRow->addSpacing(22);
    reserveRow->addWidget(swReservarAhora);
    reserveRow->addWidget(lblReservarAhora, 1);
    g->addLayout(reserveRow);
    // Three lines: the partition, its size and the free space.
    lblPartSize->setMinimumHeight(lblPartSize->fontMetrics().lineSpacing() * 3 + 4);
    auto* l2 = new QVBoxLayout(tbDatosUnidad);
    l2->setContentsMargins(0, 0, 0, 0);
    l2->setSpacing(4);
    l2->addWidget(Label5);
    l2->addWidget(Label3);
    l2->addWidget(txtNombreUnidad);
    l2->addWidget(Label6);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(lblRutaUnidad, 1);
    pathRow->addWidget(btnGuardarUnidad);
    l2->addLayout(pathRow);
    l2->addWidget(lblPartSize);
    l2->addWidget(grpStore);
    l2->addStretch();
}

// 3: security.
void TfrmNewVirtualUnit::BuildSecurityPage() {
    tbSeguridad = new QWidget;
    tbSeguridad->setObjectName("tbSeguridad");
    Label7 = MakeLabel(tbSeguridad, "Label7", ":virtual_unit_security:");
    Label10 = MakeLabel(tbSeguridad, "Label10", ":virtual_unit_security_question:");
    rbSinCifrar = new QRadioButton(tbSeguridad);
    rbSinCifrar->setObjectName("rbSinCifrar");
    lang::SetLangText(rbSinCifrar, ":no_encrypt:");
    rbSinCifrar->setVisible(false);
    rbCifradoSimple = new QRadioButton(tbSeguridad);
    rbCifradoSimple->setObjectName("rbCifradoSimple");
    lang::SetLangText(rbCifradoSimple, ":basic_encrypt:");
    rbCifradoSimple->setChecked(true);
    rbCifradoDoblePaso = new QRadioButton(tbSeguridad);
    rbCifradoDoblePaso->setObjectName("rbCifradoDoblePaso");
    lang::SetLangText(rbCifradoDoblePaso, ":double_encrypt:");
    lblPass = MakeLabel(tbSeguridad, "lblPass", ":password:");
    txtPass = new QLineEdit(tbSeguridad);
    txtPass->setObjectName("txtPass");
    txtPass->setEchoMode(QLineEdit::Password);
    lblRepeatPass = MakeLabel(tbSeguridad, "lblRepeatPass", ":repeat_password:");
    txtRepeatPass = new QLineEdit(tbSeguridad);
    txtRepeatPass->setObjectName("txtRepeatPass");
    txtRepeatPass->setEchoMode(QLineEdit::Password);
    pbKeyValue = new QProgressBar(tbSeguridad);
    pbKeyValue->setObjectName("pbKeyValue");
    pbKeyValue->setRange(0, 10);
    pbKeyValue->setValue(0);
    pbKeyValue->setTextVisible(false);
    lblKeyValue = MakeLabel(tbSeguridad, "lblKeyValue", ":key_quality_invalid:");
    lblKeyValue->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblPass, txtPass, lblRepeatPass, txtRepeatPass, pbKeyValue})
        w->setEnabled(false);
    auto* l3 = new QVBoxLayout(tbSeguridad);
    l3->addWidget(Label7);
    l3->addWidget(Label10);
    l3->addWidget(rbSinCifrar);
    l3->addWidget(rbCifradoSimple);
    l3->addWidget(rbCifradoDoblePaso);
    l3->addSpacing(8);
    auto* form = new QFormLayout;
    form->addRow(lblPass, txtPass);
    form->addRow(lblRepeatPass, txtRepeatPass);
    l3->addLayout(form);
    l3->addWidget(pbKeyValue);
    l3->addWidget(lblKeyValue);
    l3->addStretch();
}

// 4: success.
void TfrmNewVirtualUnit::BuildSuccessPage() {
    tbMsgExito = new QWidget;
    tbMsgExito->setObjectName("tbMsgExito");
    Label8 = MakeLabel(tbMsgExito, "Label8", ":virtual_unit_created_successfully:");
    Label8->setAlignment(Qt::AlignCenter);
    auto* l4 = new QVBoxLayout(tbMsgExito);
    l4->addStretch();
    l4->addWidget(Label8);
    l4->addStretch();
}

void TfrmNewVirtualUnit::FormCreate() {
    txtTamUnidad->setMaxLength(3);
}

void TfrmNewVirtualUnit::ShowMessage(const QString& text) {
    rctGeneralMessage->Show(text);
}

void TfrmNewVirtualUnit::btnCloseOwnMessageClick() {
    rctGeneralMessage->hide();
}

void TfrmNewVirtualUnit::btnGuardarUnidadClick() {
    const QString chosen = dialogs::AskFile(
        this, {dialogs::Kind::kSave, lang::Translate(":save_new_unit:"),
               lang::Translate(":kxvu:") + QStringLiteral(" (*.kxvu)"), QStringLiteral("kxvu")});
    if (chosen.isEmpty()) return;
    lblRutaUnidad->setText(chosen);
    lblRutaUnidad->setProperty("langKey", QVariant());  // a path now, not a key
    lblRutaUnidad->setToolTip(chosen);
    const DiskSpace space = diskSpaceOf ? diskSpaceOf(chosen) : DiskSpace{};
    diskSize = space.size;
    diskFree = space.free;
    const QStorageInfo info(QFileInfo(chosen).absolutePath());
    const QString root = info.isValid() ? info.rootPath() : QString();
    lblPartSize->setProperty("langKey", QVariant());
    lblPartSize->setText(lang::Translate(":partition_sel:") + ": " + root + "\n" +
                         lang::Translate(":partition_size:") + ": " + Megabytes(diskSize) + " " +
                         lang::Translate(":megabytes:") + ". \n" + lang::Translate(":rem_space:") + ": " +
                         Megabytes(diskFree) + " " + lang::Translate(":megabytes:") + ".");
}

int64_t TfrmNewVirtualUnit::RequestedSize() const {
    const int64_t n = txtTamUnidad->text().isEmpty() ? 0 : txtTamUnidad->text().toLongLong();
    const int64_t unit = cmbTamUnidad->currentIndex() == 0 ? kMB : kGB;
    return n * unit;
}

bool TfrmNewVirtualUnit::NextAllowed() const {
    const QWidget* page = tbcNavigator->currentWidget();
    if (page == tbDatosUnidad)
        return !txtNombreUnidad->text().isEmpty() &&
               lblRutaUnidad->text() != lang::Translate(":unselected_file:") &&
               (rbAlmacenamientoDinamico->isChecked() || !txtTamUnidad->text().isEmpty());
    if (page == tbSeguridad)
        return !rbCifradoDoblePaso->isChecked() ||
               (pbKeyValue->value() > 0 && txtPass->text() == txtRepeatPass->text());
    return true;
}

void TfrmNewVirtualUnit::tmrCheckInputTimer() {
    btnSiguiente->setEnabled(NextAllowed());
}

void TfrmNewVirtualUnit::btnSiguienteClick() {
    if (creating_ || !NextAllowed()) return;
    QWidget* page = tbcNavigator->currentWidget();
    if (page == tbInicio) {
        tbcNavigator->setCurrentWidget(tbDatosUnidad);
        btnAnterior->show();
    } else if (page == tbDatosUnidad) {
        if (RequestedSize() > diskFree) {
            ShowMessage(lang::Translate(":error_uv_oversize:") + "\n" +
                        lang::Translate(":error_uv_oversize2:"));
            return;
        }
        btnAnterior->show();
        tbcNavigator->setCurrentWidget(tbSeguridad);
        lang::SetLangText(btnSiguiente, ":create:");
    } else if (page == tbSeguridad) {
        StartCreation();
        tmrCheckInputTimer();
        return;
    } else {
        accept();
        return;
    }
    tmrCheckInputTimer();
    FocusPage();
}

void TfrmNewVirtualUnit::btnAnteriorClick() {
    if (creating_) return;
    QWidget* page = tbcNavigator->currentWidget();
    if (page == tbDatosUnidad) {
        btnAnterior->hide();
        tbcNavigator->setCurrentWidget(tbInicio);
    } else if (page == tbSeguridad) {
        tbcNavigator->setCurrentWidget(tbDatosUnidad);
        lang::SetLangText(btnSiguiente, ":next:");
    }
    tmrCheckInputTimer();
    FocusPage();
}

void TfrmNewVirtualUnit::btnCancelarClick() {
    reject();
}

void TfrmNewVirtualUnit::rbAlmacenamientoDinamicoChange() {
    txtTamUnidad->clear();
    swReservarAhora->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{lblTamUnidad, cmbTamUnidad, txtTamUnidad,
                                                      swReservarAhora, lblReservarAhora})
        w->setEnabled(false);
}

void TfrmNewVirtualUnit::rbAlmacenamientoEstaticoChange() {
    for (QWidget* w : std::initializer_list<QWidget*>{lblTamUnidad, cmbTamUnidad, txtTamUnidad,
                                                      swReservarAhora, lblReservarAhora})
        w->setEnabled(true);
}

void TfrmNewVirtualUnit::rbCifradoSimpleChange() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblPass, lblRepeatPass, txtPass, txtRepeatPass, pbKeyValue})
        w->setEnabled(false);
    lblKeyValue->hide();
    txtPass->clear();
    txtRepeatPass->clear();
    pbKeyValue->setValue(0);
}

void TfrmNewVirtualUnit::rbCifradoDoblePasoChange() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblPass, lblRepeatPass, txtPass, txtRepeatPass, pbKeyValue})
        w->setEnabled(true);
    lblKeyValue->show();
}

void TfrmNewVirtualUnit::txtPassChangeTracking() {
    pbKeyValue->setValue(PasswordStrength(txtPass->text()));
    static const char* const kKeys[] = {":key_quality_invalid:", nullptr, ":key_quality_very_low:", nullptr,
                                        ":key_quality_low:",     nullptr, ":key_quality_medium:",   nullptr,
                                        ":key_quality_good:",    nullptr, ":key_quality_very_good:"};
    const int v = pbKeyValue->value();
    if (v >= 0 && v <= 10 && kKeys[v] != nullptr) lang::SetLangText(lblKeyValue, kKeys[v]);
}

void TfrmNewVirtualUnit::StartCreation() {
    auto job = std::make_shared<NewUnitCreationJob>();
    job->plain = rbSinCifrar->isChecked();
    if (!job->plain) {
        job->dna = dm_ != nullptr ? dm_->OwnDna() : std::nullopt;
        // Without the user's own key the unit could not be opened again: refuse rather than make it.
        if (!job->dna) {
            ShowMessage(lang::Translate(":error_creating_vu:"));
            return;
        }
    }
    job->capacity = RequestedSize();
    job->reserve = swReservarAhora->isChecked();
    creationProgress = 0;
    stopSpinner = false;
    newUnitName = txtNombreUnidad->text();
    newUnitPath = lblRutaUnidad->text();
    newUnitPassword = txtPass->text();
    job->name = newUnitName;
    job->password = newUnitPassword;
    job->path = std::filesystem::path(newUnitPath.toStdString());
    creating_ = true;
    job_ = job;
    rctLoading->SetPercent(0);
    rctLoading->ShowKey(":loading:");
    // The end comes with the job's result below; the monitor only shows the way there.
    timerLoading->Start();
    const QString path = newUnitPath;
    try {
        // The job owns what it works on; its result comes back only while the wizard exists.
        jobs_.Run(
            [job] {
                TVirtualUnit unit(job->path, job->name, job->reserve, job->capacity, job->password,
                                  job->dna ? &*job->dna : nullptr, &job->progress);
                job->created = unit.ready;
            },
            [this, job, path](bool ok) { FinishCreation(ok && job->created, path); });
    } catch (...) {
        VLOG_CAUGHT();  // no thread could be started: nothing was made
        FinishCreation(false, path);
    }
}

void TfrmNewVirtualUnit::FinishCreation(bool created, const QString& path) {
    creating_ = false;
    timerLoading->Stop();
    rctLoading->Hide();
    stopSpinner = true;
    if (job_) {
        creationProgress = job_->progress.load();
        createdPlain_ = job_->plain;
    }
    job_.reset();
    // The bar keeps the last reading (hidden with its overlay until the next creation resets it).
    rctLoading->SetPercent(creationProgress.load());
    if (created) {
        unitCreated = true;
        createdUnitPath = path;
        lang::SetLangText(btnSiguiente, ":finish:");
        tbcNavigator->setCurrentWidget(tbMsgExito);
        btnAnterior->hide();
        btnCancelar->hide();
        tmrCheckInputTimer();
        FocusPage();
        // The focus lands on "Finish": the page's text is said as it appears, as a message is.
        Announce(this, Label8->text());
        return;
    } else {
        VLOG_FAILED(-1);  // the unit file could not be made
        ShowMessage(lang::Translate(":error_creating_vu:"));
    }
    tmrCheckInputTimer();
}

void TfrmNewVirtualUnit::timerLoadingTimer() {
    timerLoading->Tick();
}

void TfrmNewVirtualUnit::ShowCreationProgress(const ui::ProgressReading& reading) {
    const int32_t p = reading.percent.value_or(creationProgress.load());
    if (creating_) rctLoading->SetText(lang::Translate(":creating_vu:") + ": " + QString::number(p) + "%");
    rctLoading->SetPercent(p);
}

void TfrmNewVirtualUnit::closeEvent(QCloseEvent* event) {
    if (creating_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmNewVirtualUnit::reject() {
    if (creating_) return;
    QDialog::reject();
}

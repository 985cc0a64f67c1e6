#include "protect/ui/Ufrmnewvirtualunit.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStorageInfo>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "data/Udatamodule.h"
#include "platform/Log.h"
#include "platform/SecureWipe.h"
#include "protect/ui/ProtectA11y.h"
#include "protect/vault/VirtualUnit.h"
#include "ui/AccessibleWidgets.h"
#include "ui/FormHelpers.h"
#include "ui/JobRunner.h"
#include "ui/LoadingOverlay.h"
#include "ui/MessageOverlay.h"
#include "ui/ProgressMonitor.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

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
    unitData_->MeasureSpaceWith(std::move(measure));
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
    connect(btnSiguiente, &QPushButton::clicked, this, &TfrmNewVirtualUnit::btnSiguienteClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmNewVirtualUnit::btnCancelarClick);
    connect(btnAnterior, &QPushButton::clicked, this, &TfrmNewVirtualUnit::btnAnteriorClick);
    connect(tmrCheckInput, &QTimer::timeout, this, &TfrmNewVirtualUnit::tmrCheckInputTimer);
}

void TfrmNewVirtualUnit::SetKeyboardOrderAndNames() {
    lang::SetLangName(rctLoading, ":creating_vu:");
    // The form looks as on a light desktop whatever the system's colour scheme.
    protecta11y::UseLightPalette(this);
    // Return presses Next (the focused button, when a button has the focus); never Cancel by default.
    btnSiguiente->setDefault(true);
    std::vector<QWidget*> order = unitData_->TabStops();
    for (QWidget* w : security_->TabStops()) order.push_back(w);
    for (QWidget* w : {btnAnterior, btnSiguiente, btnCancelar}) order.push_back(w);
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TfrmNewVirtualUnit::FocusPage() {
    QWidget* page = tbcNavigator->currentWidget();
    QWidget* first = btnSiguiente;
    if (page == unitData_->Page()) {
        first = unitData_->FirstControl();
    } else if (page == security_->Page()) {
        if (QWidget* chosen = security_->ChosenControl()) first = chosen;
    }
    first->setFocus(Qt::TabFocusReason);
}

void TfrmNewVirtualUnit::BuildPages() {
    welcome_ = new NewUnitWelcomePage(this);
    unitData_ = new NewUnitDataPage(this, this, &TfrmNewVirtualUnit::SpaceOf);
    security_ = new NewUnitSecurityPage(this);
    success_ = new NewUnitSuccessPage(this);
    for (QWidget* page : {welcome_->Page(), unitData_->Page(), security_->Page(), success_->Page()})
        tbcNavigator->addWidget(page);
    tbcNavigator->setCurrentIndex(0);
}

void TfrmNewVirtualUnit::FormCreate() {
    unitData_->LimitSizeDigits(3);
}

void TfrmNewVirtualUnit::ShowMessage(const QString& text) {
    rctGeneralMessage->Show(text);
}

void TfrmNewVirtualUnit::btnCloseOwnMessageClick() {
    rctGeneralMessage->hide();
}

void TfrmNewVirtualUnit::btnGuardarUnidadClick() {
    unitData_->ChooseFile();
}

int64_t TfrmNewVirtualUnit::RequestedSize() const {
    return unitData_->RequestedSize();
}

bool TfrmNewVirtualUnit::NextAllowed() const {
    const QWidget* page = tbcNavigator->currentWidget();
    if (page == unitData_->Page()) return unitData_->Complete();
    if (page == security_->Page()) return security_->Complete();
    return true;
}

void TfrmNewVirtualUnit::tmrCheckInputTimer() {
    btnSiguiente->setEnabled(NextAllowed());
}

void TfrmNewVirtualUnit::btnSiguienteClick() {
    if (creating_ || !NextAllowed()) return;
    QWidget* page = tbcNavigator->currentWidget();
    if (page == welcome_->Page()) {
        tbcNavigator->setCurrentWidget(unitData_->Page());
        btnAnterior->show();
    } else if (page == unitData_->Page()) {
        if (RequestedSize() > unitData_->FreeSpace()) {
            ShowMessage(lang::Translate(":error_uv_oversize:") + "\n" +
                        lang::Translate(":error_uv_oversize2:"));
            return;
        }
        btnAnterior->show();
        tbcNavigator->setCurrentWidget(security_->Page());
        lang::SetLangText(btnSiguiente, ":create:");
    } else if (page == security_->Page()) {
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
    if (page == unitData_->Page()) {
        btnAnterior->hide();
        tbcNavigator->setCurrentWidget(welcome_->Page());
    } else if (page == security_->Page()) {
        tbcNavigator->setCurrentWidget(unitData_->Page());
        lang::SetLangText(btnSiguiente, ":next:");
    }
    tmrCheckInputTimer();
    FocusPage();
}

void TfrmNewVirtualUnit::btnCancelarClick() {
    reject();
}

void TfrmNewVirtualUnit::rbAlmacenamientoDinamicoChange() {
    unitData_->GrowingChosen();
}

void TfrmNewVirtualUnit::rbAlmacenamientoEstaticoChange() {
    unitData_->FixedSizeChosen();
}

void TfrmNewVirtualUnit::rbCifradoSimpleChange() {
    security_->OneStepChosen();
}

void TfrmNewVirtualUnit::rbCifradoDoblePasoChange() {
    security_->TwoStepsChosen();
}

void TfrmNewVirtualUnit::txtPassChangeTracking() {
    security_->PasswordChanged();
}

void TfrmNewVirtualUnit::StartCreation() {
    auto job = std::make_shared<NewUnitCreationJob>();
    job->plain = security_->Plain();
    if (!job->plain) {
        job->dna = dm_ != nullptr ? dm_->OwnDna() : std::nullopt;
        // Without the user's own key the unit could not be opened again: refuse rather than make it.
        if (!job->dna) {
            ShowMessage(lang::Translate(":error_creating_vu:"));
            return;
        }
    }
    job->capacity = RequestedSize();
    job->reserve = unitData_->ReserveNow();
    creationProgress = 0;
    stopSpinner = false;
    newUnitName = unitData_->Name();
    newUnitPath = unitData_->Path();
    newUnitPassword = security_->Password();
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
        tbcNavigator->setCurrentWidget(success_->Page());
        btnAnterior->hide();
        btnCancelar->hide();
        tmrCheckInputTimer();
        FocusPage();
        // The focus lands on "Finish": the page's text is said as it appears, as a message is.
        Announce(this, success_->Text());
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

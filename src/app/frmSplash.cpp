/*
 * Builds a frameless window that stays above others, with a title picture over a row of card,
 * version and card, and sees that it is dismissed once. The constructor prepares the widgets and
 * the timer, but the countdown starts only when the window is shown. Timeout, click and key all
 * end in UnloadSplash, where m_unloaded lets the first through and turns the rest away.
 */
#include "app/frmSplash.h"

#include "rules/Catalogue.h"
#include "table/outside/PictureLibrary.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QLabel* Picture(const QPixmap& pixmap, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

frmSplash::frmSplash(const cData& catalogue, const PictureLibrary& pictures, QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(catalogue.ProdName());
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(Picture(pictures.SplashPicture(), this));

    auto* row = new QHBoxLayout;
    // Two cards of our own design either side of the version: the ace of spades and the ace of
    // hearts, as a player would lay them out.
    row->addWidget(Picture(
        pictures.CardFace(1, QSize(PictureLibrary::CardWidth, PictureLibrary::CardHeight), 1.0), this));
    m_version = new QLabel(QStringLiteral("Version : ") + catalogue.Version(), this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setAlignment(Qt::AlignCenter);
    QFont font = m_version->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    m_version->setFont(font);
    row->addWidget(m_version, 1);
    row->addWidget(Picture(
        pictures.CardFace(14, QSize(PictureLibrary::CardWidth, PictureLibrary::CardHeight), 1.0), this));
    layout->addLayout(row);
    // Taken once the layout is full, because the hint is worked out from the pictures and the
    // text; the centring below relies on this size.
    setFixedSize(sizeHint());

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }

    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setSingleShot(true);
    m_timer.setInterval(ShowMs);
    connect(&m_timer, &QTimer::timeout, this, &frmSplash::UnloadSplash);
}

QString frmSplash::VersionText() const {
    return m_version ? m_version->text() : QString();
}

void frmSplash::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // A second show neither restarts a running countdown nor starts one after the splash has been
    // unloaded.
    if (!m_unloaded && !m_timer.isActive()) {
        m_timer.start();
    }
    activateWindow();
    setFocus();
}

void frmSplash::UnloadSplash() {
    if (m_unloaded) {
        return;
    }
    // Set before the signal, since a slot may run events and bring another click or key back here.
    m_unloaded = true;
    m_timer.stop();
    hide();
    // Directly connected slots finish before close() is reached, which matters when
    // WA_DeleteOnClose lets closing delete this window.
    emit Unloading();
    close();
}

void frmSplash::mousePressEvent(QMouseEvent* /*event*/) {
    UnloadSplash();
}

void frmSplash::keyPressEvent(QKeyEvent* /*event*/) {
    UnloadSplash();
}

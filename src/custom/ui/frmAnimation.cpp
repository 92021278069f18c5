/*
 * Shows the animation speeds as sliders and stores them when the player accepts. The constructor
 * builds one frame and slider for each entry of SpeedSettings and sets it from the preferences
 * through SliderFromSpeed; accept goes the other way through SpeedFromSlider. Index i means the
 * same speed in SpeedSettings, m_frames and m_sliders, so the order must be the same on each call,
 * with no more than the four entries the arrays hold.
 */
#include "custom/ui/frmAnimation.h"

#include "custom/AnimationSpeeds.h"
#include "storage/Preferences.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

frmAnimation::frmAnimation(const CustomizeContext& context, QWidget* parent)
    : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("frmAnimation"));
    setWindowTitle(QStringLiteral("Animation"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    const auto speeds = SpeedSettings();
    for (size_t i = 0; i < speeds.size(); ++i) {
        const SpeedSetting& speed = speeds[i];
        auto* frame = new QGroupBox(this);
        frame->setObjectName(QStringLiteral("fra") + QLatin1String(speed.name));
        auto* slider = new QSlider(Qt::Horizontal, frame);
        slider->setObjectName(QStringLiteral("sld") + QLatin1String(speed.name));
        slider->setRange(0, kSpeedSliderMax);
        slider->setSingleStep(1);
        slider->setPageStep(5);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(5);
        slider->setMinimumWidth(280);
        slider->setValue(SliderFromSpeed(speed.get(m_context.preferences)));
        auto* row = new QHBoxLayout(frame);
        row->addWidget(new QLabel(QStringLiteral("Slow"), frame));
        row->addWidget(slider, 1);
        row->addWidget(new QLabel(QStringLiteral("Fast"), frame));
        layout->addWidget(frame);
        m_frames[i] = frame;
        m_sliders[i] = slider;
        // Connected after the starting value is set and the pointers are stored: WriteCaptions
        // goes through all the sliders, and those of later rounds are still null here.
        connect(slider, &QSlider::valueChanged, this, &frmAnimation::WriteCaptions);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The dialog takes the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &frmAnimation::accept);
    connect(cancel, &QPushButton::clicked, this, &frmAnimation::reject);

    // The starting values were set before the sliders were connected, so the first captions have
    // to be written here.
    WriteCaptions();
    m_context.PlaySound("Animation");
}

void frmAnimation::WriteCaptions() {
    const auto speeds = SpeedSettings();
    for (size_t i = 0; i < speeds.size(); ++i) {
        m_frames[i]->setTitle(SpeedCaption(speeds[i], m_sliders[i]->value()));
    }
}

// The preferences are written here and nowhere else in the dialog, before it closes; moving a
// slider changes just its caption.
void frmAnimation::accept() {
    const auto speeds = SpeedSettings();
    for (size_t i = 0; i < speeds.size(); ++i) {
        speeds[i].set(m_context.preferences, SpeedFromSlider(m_sliders[i]->value()));
    }
    QDialog::accept();
}

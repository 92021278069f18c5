#pragma once

#include "custom/ui/CustomizeContext.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QSlider;

// "Animation": the four animation speeds on sliders, further right being faster. Each frame's
// caption follows its slider; "OK" stores the four speeds, "Cancel" none.
class frmAnimation : public QDialog {
    Q_OBJECT
public:
    explicit frmAnimation(const CustomizeContext& context, QWidget* parent = nullptr);

    QSlider* Slider(int index) const { return m_sliders.at(static_cast<size_t>(index)); }
    QGroupBox* Frame(int index) const { return m_frames.at(static_cast<size_t>(index)); }

    void accept() override;

private:
    void WriteCaptions();

    CustomizeContext m_context;
    std::array<QSlider*, 4> m_sliders{};
    std::array<QGroupBox*, 4> m_frames{};
};

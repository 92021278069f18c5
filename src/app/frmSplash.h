#pragma once

#include <QFrame>
#include <QTimer>

class PictureLibrary;
class QLabel;
class cData;

// The splash window: the product's title picture, two cards and the version, on white, in the
// middle of the screen. It goes after two seconds, at a click or at a key, whichever comes first.
class frmSplash : public QFrame {
    Q_OBJECT
public:
    static constexpr int ShowMs = 2000;

    frmSplash(const cData& catalogue, const PictureLibrary& pictures, QWidget* parent = nullptr);

    // Hides the splash and hands over to the main window (Unloading), then closes. Only the first
    // call does anything; the splash stays open, hidden, until the main window's load is done.
    void UnloadSplash();
    bool Unloaded() const { return m_unloaded; }
    QTimer& Timer1() { return m_timer; }
    QString VersionText() const;

signals:
    void Unloading();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTimer m_timer{this};
    QLabel* m_version = nullptr;
    bool m_unloaded = false;
};

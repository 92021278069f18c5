#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;
struct SpecialFolders;

// One run of the program for one set of data folders. A later start hands what it was asked to
// open to the run already there and ends: two runs writing the same files would overwrite each
// other's kept game, lists and records.
class SingleRun : public QObject {
    Q_OBJECT
public:
    // `key` names the data folders (KeyOf).
    explicit SingleRun(const QString& key, QObject* parent = nullptr);
    ~SingleRun() override;

    // The same for the same folders, and different for any others.
    static QString KeyOf(const SpecialFolders& folders);

    // True when no other run holds the folders: this run now does, and listens for later starts
    // until it ends. A run that ended without closing holds nothing.
    bool TakeOver();
    // From a later start: hands `file` (empty: only a wish to see the program) to the run that
    // holds the folders, waiting up to `waitMs` for it to answer. False when none answered.
    bool HandOver(const QString& file, int waitMs) const;

signals:
    // In the run that holds the folders: a later start asked for `file` (empty: only to be seen).
    void Asked(const QString& file);

private:
    void Answer();

    QString m_name;
    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
};

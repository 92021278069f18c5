#pragma once

#include <QHash>
#include <QIdentityProxyModel>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QThreadPool>

class QFileSystemModel;

// Small pictures of picture files, made on request in a worker thread, one file at a time, so that
// a folder of hundreds of photos never holds up the window. A thumbnail asked for before it is made
// comes back null and is made; Ready tells when it is there.
class ThumbnailLoader : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailLoader(QSize size, QObject* parent = nullptr);
    ~ThumbnailLoader() override;

    QPixmap Thumbnail(const QString& path);
    QSize Size() const { return m_size; }
    // Files asked for and not made yet.
    int Pending() const { return static_cast<int>(m_requested.size() - m_done.size()); }
    // Waits until every thumbnail asked for is made (for tests and benchmarks).
    void WaitForAll();

    // Reads a file scaled to fit `size`; a null image when it is not a picture. Safe in any thread.
    static QImage Read(const QString& path, QSize size);

signals:
    void Ready(const QString& path);

private:
    void Deliver(const QString& path, const QImage& image);

    QSize m_size;
    QThreadPool m_pool;
    QSet<QString> m_requested;
    QHash<QString, QPixmap> m_done;
};

// A folder's files with their thumbnails as their pictures: the files come from Qt's file-system
// model, the pictures from a thumbnail loader, only for the files a view shows.
class ThumbnailModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    ThumbnailModel(QFileSystemModel* files, ThumbnailLoader* loader, QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QFileSystemModel* m_files;
    ThumbnailLoader* m_loader;
    QPixmap m_placeholder;
};

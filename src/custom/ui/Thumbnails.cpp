/*
 * Makes thumbnails in a one-thread pool and shows them through a proxy over the file-system model.
 * The view asks ThumbnailModel for a picture, which asks the loader; an unknown path is queued
 * once and a placeholder shown meanwhile. The finished image travels back to the loader's thread,
 * where Deliver stores it and Ready makes the view ask again.
 */
#include "custom/ui/Thumbnails.h"

#include <QFileSystemModel>
#include <QImageReader>

ThumbnailLoader::ThumbnailLoader(QSize size, QObject* parent) : QObject(parent), m_size(size) {
    // The interface thread keeps the other core.
    m_pool.setMaxThreadCount(1);
}

ThumbnailLoader::~ThumbnailLoader() {
    // Queued jobs are dropped and the running one is awaited, because the jobs use this object.
    m_pool.clear();
    m_pool.waitForDone();
}

QImage ThumbnailLoader::Read(const QString& path, QSize size) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid()) {
        // Photos of any size are decoded straight to the small size where the format allows.
        if (static_cast<qint64>(full.width()) * full.height() > 64LL * 1024 * 1024) {
            return {};
        }
        // A very flat picture would round to nothing: 6400 by 10 fitted into 64 by 48 gives a
        // height of 0, which is raised to 1.
        reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage image = reader.read();
    // Turning by the photo's orientation happens after scaling, so a picture read at 64 by 48 can
    // come out 48 by 64 and has to be fitted again, to 36 by 48.
    if (!image.isNull() && (image.width() > size.width() || image.height() > size.height())) {
        image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QPixmap ThumbnailLoader::Thumbnail(const QString& path) {
    const auto found = m_done.constFind(path);
    if (found != m_done.constEnd()) {
        return *found;
    }
    if (!m_requested.contains(path)) {
        m_requested.insert(path);
        const QSize size = m_size;
        m_pool.start([this, path, size] {
            const QImage image = Read(path, size);
            // Queued to the loader's thread; dropped if the loader is gone by then.
            QMetaObject::invokeMethod(
                this, [this, path, image] { Deliver(path, image); }, Qt::QueuedConnection);
        });
    }
    return {};
}

void ThumbnailLoader::Deliver(const QString& path, const QImage& image) {
    // An unreadable file gets a transparent picture instead of a null one, since null means "not
    // made yet" to the callers. The pixmap is built here because pixmaps belong to the interface
    // thread, not the worker.
    QPixmap pixmap(m_size);
    pixmap.fill(Qt::transparent);
    if (!image.isNull()) {
        pixmap = QPixmap::fromImage(image);
    }
    m_done.insert(path, pixmap);
    emit Ready(path);
}

void ThumbnailLoader::WaitForAll() {
    m_pool.waitForDone();
    // The finished jobs have only posted their results; this runs the waiting Deliver calls at
    // once.
    QCoreApplication::sendPostedEvents(this);
}

ThumbnailModel::ThumbnailModel(QFileSystemModel* files, ThumbnailLoader* loader, QObject* parent)
    : QIdentityProxyModel(parent), m_files(files), m_loader(loader), m_placeholder(loader->Size()) {
    m_placeholder.fill(Qt::transparent);
    setSourceModel(files);
    connect(loader, &ThumbnailLoader::Ready, this, [this](const QString& path) {
        const QModelIndex index = mapFromSource(m_files->index(path));
        if (index.isValid()) {
            emit dataChanged(index, index, {Qt::DecorationRole});
        }
    });
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::DecorationRole && index.column() == 0) {
        const QString path = m_files->filePath(mapToSource(index));
        if (!m_files->isDir(mapToSource(index))) {
            const QPixmap thumbnail = m_loader->Thumbnail(path);
            return thumbnail.isNull() ? m_placeholder : thumbnail;
        }
    }
    return QIdentityProxyModel::data(index, role);
}

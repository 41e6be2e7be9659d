/*
 * Makes a small PNG of a picture in memory, then stores it where desktop file managers look for
 * it. The file's URI decides both the thumbnail's name and one of the texts inside it, so both are
 * taken from the same function. The modification time is read from the disk, so the file must be
 * saved before its thumbnail is written.
 */
#include "platform/files/Thumbnail.h"

#include "platform/files/SafeSave.h"
#include "platform/files/TFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace platform::files {

std::string ThumbnailUri(const fs::path& file) {
    std::error_code ec;
    // A path that cannot be made absolute is used as it stands. The "." and ".." parts are then
    // removed from the text alone, without following links, so that two such spellings of a path
    // give one name.
    fs::path absolute = fs::absolute(file, ec);
    if (ec) absolute = file;
    return QUrl::fromLocalFile(QString::fromStdString(absolute.lexically_normal().string()))
        .toEncoded()
        .toStdString();
}

fs::path ThumbnailPath(const fs::path& file) {
    fs::path cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        cache = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        cache = fs::path(home) / ".cache";
    else
        cache = fs::temp_directory_path();
    const std::string uri = ThumbnailUri(file);
    const QByteArray md5 =
        QCryptographicHash::hash(QByteArray::fromStdString(uri), QCryptographicHash::Md5).toHex();
    return cache / "thumbnails" / "normal" / (md5.toStdString() + ".png");
}

int16_t WriteThumbnail(const fs::path& file, const graphics::Image& picture) {
    std::error_code ec;
    if (picture.IsNull() || !fs::is_regular_file(file, ec)) return kErrParam;
    const auto written = fs::last_write_time(file, ec);
    if (ec) return kErrIO;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::file_clock::to_sys(written).time_since_epoch())
                             .count();

    QImage image = picture.Q();
    // A 1024 x 512 picture becomes 128 x 64; one that already fits keeps its size and is not
    // enlarged.
    if (image.width() > kThumbnailSize || image.height() > kThumbnailSize)
        image = image.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    image.setText("Thumb::URI", QString::fromStdString(ThumbnailUri(file)));
    image.setText("Thumb::MTime", QString::number(qlonglong(seconds)));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return kErrIO;

    // The thumbnail standard: the folders and the files private to the user (0700, 0600).
    const fs::path target = ThumbnailPath(file);
    const fs::path dossiers[2] = {target.parent_path().parent_path(), target.parent_path()};
    fs::create_directories(dossiers[0].parent_path(), ec);
    if (ec) return kErrPermission;
    for (const fs::path& d : dossiers) {
        // Only a folder made here gets mode 0700: create_directory answers false for one that
        // exists, whose permissions are left alone. The outer folder comes first because the inner
        // one is made in it.
        if (fs::create_directory(d, ec)) fs::permissions(d, fs::perms::owner_all, ec);
        if (ec) return kErrPermission;
    }
    return WriteFileSafely(target, std::string_view(png.constData(), size_t(png.size())), 0600);
}

} // namespace platform::files

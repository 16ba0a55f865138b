#include "journal.h"

#include "../files.h"

#include <QFile>
#include <QtEndian>

namespace platform::dao {

namespace {

// The engine's rollback journal: segments, each a header of one sector followed by records of
// a page number, the page as it was before the write, and a checksum.
const QByteArray JournalMagic = QByteArray::fromHex("d9d505f920a163d7");
constexpr qsizetype HeaderSize = 100;

quint32 be32(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first page as the journal keeps it, or empty when the journal holds none.
QByteArray firstPageImage(const QByteArray& journal)
{
    qsizetype at = 0;
    while (at + 28 <= journal.size() && journal.mid(at, 8) == JournalMagic) {
        quint32 records = be32(journal, at + 8);
        const quint32 nonce = be32(journal, at + 12);
        const quint32 sector = be32(journal, at + 20);
        const quint32 pageSize = be32(journal, at + 24);
        if (sector < 32 || sector > 65536 || (sector & (sector - 1)) != 0 || pageSize < 512 ||
            pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
            return {};
        const qsizetype recordSize = qsizetype(pageSize) + 8;
        qsizetype record = at + sector;
        // A segment of a journal that was never synced counts its records from the file's size;
        // one that says 0 holds none that the engine would roll back.
        if (records == 0xffffffff)
            records = quint32(qMax<qsizetype>(0, journal.size() - record) / recordSize);
        for (quint32 i = 0; i < records && record + recordSize <= journal.size(); ++i) {
            // The engine stops at the first record whose checksum is wrong, and so do we.
            quint32 sum = nonce;
            for (qsizetype k = qsizetype(pageSize) - 200; k > 0; k -= 200)
                sum += quint8(journal.at(record + 4 + k));
            if (sum != be32(journal, record + 4 + pageSize))
                return {};
            if (be32(journal, record) == 1)
                return journal.mid(record + 4, pageSize);
            record += recordSize;
        }
        at = (record + sector - 1) / sector * sector;
    }
    return {};
}

} // namespace

QStringList CompanionFiles(const QString& database)
{
    const QString file = files::RealFile(database);
    return {file + QStringLiteral("-journal"), file + QStringLiteral("-wal"),
            file + QStringLiteral("-shm")};
}

QStringList MoveCompanionsAside(const QString& database)
{
    QStringList moved;
    for (const QString& companion : CompanionFiles(database))
        if (const QString aside = files::MoveAside(companion); !aside.isEmpty())
            moved << aside;
    return moved;
}

bool JournalMisfits(const QString& database)
{
    const QByteArray journal = readAll(CompanionFiles(database).constFirst());
    // The engine rolls back only a journal that starts with its header.
    if (journal.size() < 28 || !journal.startsWith(JournalMagic))
        return false;
    QFile file(files::RealFile(database));
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(HeaderSize) : QByteArray();
    if (header.size() < HeaderSize || !header.startsWith("SQLite format 3"))
        return true;
    const quint32 pageSize = be32(journal, 24);
    const quint32 rawSize = qFromBigEndian<quint16>(header.constData() + 16);
    if (pageSize != (rawSize == 1 ? 65536u : rawSize))
        return true;

    const quint32 counter = be32(header, 24);
    const QByteArray before = firstPageImage(journal);
    if (!before.isEmpty()) {
        // A write raises the counter once, and the crash may have come before or after the
        // first page reached the disk.
        const quint32 started = be32(before, 24);
        return counter != started && counter != started + 1;
    }
    // The first page was not written yet: the database still says how large it was when the
    // write began, if its size field is current.
    if (be32(header, 92) != counter)
        return false;
    return be32(header, 28) != be32(journal, 16);
}

} // namespace platform::dao

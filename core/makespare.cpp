// Build tool: writes the spare database, an empty table of rebates, to the path given.
#include "rebatesschema.h"

#include <QFile>
#include <cstdio>
#include <sqlite3.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    // SQLITE_OPEN_CREATE opens an existing file as it stands, so an earlier output is removed
    // first and the schema starts from an empty database.
    QFile::remove(QString::fromLocal8Bit(argv[1]));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    const QByteArray sql = "PRAGMA journal_mode=DELETE;" + rebatesschema::CreateSql().toUtf8();
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "%s\n", error);
    // SQLite allocates the message and the caller must free it; after a success it is still null,
    // which sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : 1;
}

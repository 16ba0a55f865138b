/*
 * Describes the Rebates table twice by hand, as a list of column names and as the SQL that creates
 * it, and tests an open database against the list. CheckDatabaseFile opens a file and hands it to
 * CheckDatabase, which runs CheckColumns and then the engine's own check. A failed check leaves by
 * exception, so a normal return means that the database passed. A new column has to go into both
 * forms: with the list alone changed, a freshly made table would fail CheckColumns.
 */
#include "rebatesschema.h"

#include "platform/dao/checks.h"
#include "platform/dao/database.h"
#include "platform/dao/engine.h"
#include "platform/error.h"

#include <QStringList>

namespace rebatesschema {

const QStringList& Columns()
{
    static const QStringList columns = {
        QStringLiteral("RebateID"),
        QStringLiteral("RebateName"),
        QStringLiteral("Address"),
        QStringLiteral("PhoneNumber"),
        QStringLiteral("Email"),
        QStringLiteral("WebSite"),
        QStringLiteral("ProductName"),
        QStringLiteral("PurchasePrice"),
        QStringLiteral("ExpDate"),
        QStringLiteral("DatePurchased"),
        QStringLiteral("LocationPurchased"),
        QStringLiteral("RebateAmount"),
        QStringLiteral("PostagePrice"),
        QStringLiteral("CouponAmount"),
        QStringLiteral("DateSent"),
        QStringLiteral("DateDue"),
        QStringLiteral("AmountReceived"),
        QStringLiteral("FollowupDate"),
        QStringLiteral("FollowupPostage"),
        QStringLiteral("DateReceived"),
        QStringLiteral("Rejected"),
        QStringLiteral("ReasonRejected"),
        QStringLiteral("Deleted"),
        QStringLiteral("Remarks"),
    };
    return columns;
}

// An empty text fails the GLOB tests, so a missing date has to be stored as Null. The patterns
// look at digits and hyphens, not at the calendar: 2024-02-31 passes, 2024-2-3 does not. UNIQUE
// makes the database refuse a second row with the same RebateID.
QString CreateSql()
{
    // Dates are ISO text or Null; money is REAL dollars; the two flags are 0 or 1, never Null,
    // since a Null flag would hide a row from every list.
    return QStringLiteral(R"(
CREATE TABLE Rebates (
    RebateID TEXT NOT NULL UNIQUE,
    RebateName TEXT,
    Address TEXT,
    PhoneNumber TEXT,
    Email TEXT,
    WebSite TEXT,
    ProductName TEXT,
    PurchasePrice REAL,
    ExpDate TEXT CHECK (ExpDate IS NULL OR ExpDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    DatePurchased TEXT CHECK (DatePurchased IS NULL OR DatePurchased GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    LocationPurchased TEXT,
    RebateAmount REAL,
    PostagePrice REAL,
    CouponAmount REAL,
    DateSent TEXT CHECK (DateSent IS NULL OR DateSent GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    DateDue TEXT CHECK (DateDue IS NULL OR DateDue GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    AmountReceived REAL,
    FollowupDate TEXT CHECK (FollowupDate IS NULL OR FollowupDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    FollowupPostage REAL,
    DateReceived TEXT CHECK (DateReceived IS NULL OR DateReceived GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    Rejected INTEGER NOT NULL DEFAULT 0 CHECK (Rejected IN (0, 1)),
    ReasonRejected TEXT,
    Deleted INTEGER NOT NULL DEFAULT 0 CHECK (Deleted IN (0, 1)),
    Remarks TEXT
);
)");
}

void CheckColumns(platform::dao::Database& db)
{
    const QStringList present = platform::dao::TableColumns(db, QStringLiteral("Rebates"));
    // Names are compared without regard to case, as SQL does, and extra columns are accepted. The
    // first missing name in list order is the one reported.
    for (const QString& column : Columns())
        if (!present.contains(column, Qt::CaseInsensitive))
            throw platform::Error(platform::dao::ErrNotADatabase,
                                  QStringLiteral("Unrecognized database format '%1': table "
                                                 "Rebates has no column %2.")
                                      .arg(db.Name(), column),
                                  QStringLiteral("DAO.Workspace"));
}

void CheckDatabase(platform::dao::Database& db)
{
    CheckColumns(db);
    platform::dao::QuickCheck(db);
}

void CheckDatabaseFile(const QString& path)
{
    // The opened database is a temporary that lasts until the end of this statement, so it stays
    // open through both checks.
    CheckDatabase(*platform::dao::Database::Open(path));
}

} // namespace rebatesschema

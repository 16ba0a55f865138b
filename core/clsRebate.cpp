/*
 * Keeps one rebate row in memory between the record form and the database. The constructor opens a
 * set on a single key and load() copies its fields into the members; the setters change only those
 * members until Update() writes them all back. The set and mSetKey belong together: set() uses the
 * key to reopen a set that has been closed, so operations on the row go through it. The helpers at
 * the top translate between Null and empty values, and between ISO dates and the short form shown
 * to the user.
 */
#include "clsRebate.h"

#include "forminterfaces.h"
#include "formnames.h"
#include "modMain.h"
#include "modUtilities.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "rebatesschema.h"

#include <QDateTime>

using platform::Variant;

namespace {

// No key ever equals this text, so it opens a set without rows to add into.
const QString NoRebate = QStringLiteral("Match None");
const QString KeyForm = QStringLiteral("yyyyMMddHHmmss");

// Looked up at each use and not kept, so a set opened after the database was replaced belongs to
// the new one.
platform::dao::Database& mainDatabase()
{
    if (!modMain::gdbMain)
        platform::Raise(platform::errors::ObjectRequired, QStringLiteral("clsRebate"));
    return *modMain::gdbMain;
}

// Null for the empty text, else the text: the optional columns never hold an empty text.
Variant optionalText(const QString& text)
{
    return text.isEmpty() ? platform::Null : Variant(text);
}

// The database keeps dates as ISO text; the record holds them in the short date form.
Variant dateValue(const QString& text)
{
    if (text.isEmpty())
        return platform::Null;
    const auto date = platform::ParseDate(text);
    // Text that is no date raises. In Update() this happens before the commit, so a mistyped date
    // is never stored as Null.
    if (!date)
        platform::Raise(platform::errors::DataTypeConversion, QStringLiteral("clsRebate"));
    return Variant(date->toString(Qt::ISODate));
}

// The reverse of dateValue(): a Null date becomes empty text, which dateValue() turns back into
// Null.
QString dateText(const Variant& value)
{
    if (platform::IsNull(value))
        return {};
    return platform::ShortDateText(value.toString());
}

QString text(const Variant& value)
{
    return platform::IsNull(value) ? QString() : value.toString();
}

// Null and 0 look the same once loaded, so a Null amount is written back as 0 by the next
// Update().
double number(const Variant& value)
{
    return platform::IsNull(value) ? 0.0 : value.toDouble();
}

// Any number other than 0 counts as true, so both 1 and -1 do; Null counts as false.
bool flag(const Variant& value)
{
    return !platform::IsNull(value) && value.toDouble() != 0;
}

} // namespace

clsRebate::clsRebate()
{
    if (modMain::gbNewRebate) {
        // No load() is needed, as the members already start empty, 0 or false. The empty set is
        // what later sends Update() down its path for adding a row.
        open(NoRebate);
        return;
    }
    auto* switchboard = platform::Forms::FindAs<SelectedRebateSource>(formnames::frmSwitchboard);
    if (!switchboard)
        platform::Raise(platform::errors::ObjectRequired, QStringLiteral("clsRebate"));
    open(switchboard->SelectedRebateID());
    load();
}

clsRebate::~clsRebate() = default;

// The key is passed as a query parameter, so quotes in it need no escaping. mSetKey changes only
// after the set has opened; if opening raises, the old set and key still match.
void clsRebate::open(const QString& key)
{
    mSet =
        platform::dao::OpenRecordset(mainDatabase(), rebatesschema::OneRebateQuery, {Variant(key)});
    mSetKey = key;
}

// Use this instead of mSet wherever the set may have been closed since it was opened. For a new
// record not yet saved, the key is still NoRebate, so reopening gives an empty set again.
platform::dao::Recordset& clsRebate::set()
{
    if (!mSet->isOpen())
        open(mSetKey);
    return *mSet;
}

void clsRebate::load()
{
    // A set without a current row loads every member empty, 0 or false.
    const bool row = !mSet->Eof();
    // Going through this lambda keeps Fields() from being called on a set with no current row.
    auto field = [&](const char* name) {
        return row ? mSet->Fields(QLatin1String(name)) : platform::Null;
    };
    mRebateID = text(field("RebateID"));
    mRebateName = text(field("RebateName"));
    mAddress = text(field("Address"));
    mPhoneNumber = text(field("PhoneNumber"));
    mEmail = text(field("Email"));
    mWebSite = text(field("WebSite"));
    mProductName = text(field("ProductName"));
    mPurchasePrice = number(field("PurchasePrice"));
    mDatePurchased = dateText(field("DatePurchased"));
    mExpDate = dateText(field("ExpDate"));
    mLocationPurchased = text(field("LocationPurchased"));
    mRebateAmount = number(field("RebateAmount"));
    mPostagePrice = number(field("PostagePrice"));
    mCouponAmount = number(field("CouponAmount"));
    mDateSent = dateText(field("DateSent"));
    mDateDue = dateText(field("DateDue"));
    mAmountReceived = number(field("AmountReceived"));
    mFollowupDate = dateText(field("FollowupDate"));
    mFollowupPostage = number(field("FollowupPostage"));
    mDateReceived = dateText(field("DateReceived"));
    mRejected = flag(field("Rejected"));
    mReasonRejected = text(field("ReasonRejected"));
    mDeleted = flag(field("Deleted"));
    mRemarks = text(field("Remarks"));
}

void clsRebate::AddNew()
{
    set().AddNew();
}

void clsRebate::Cancel()
{
    set().CancelUpdate();
}

void clsRebate::Requery()
{
    set().Requery();
}

// Moves the key on one second at a time until no row has it. If 20240131235959 is taken, the next
// try is 20240201000000, since the step is made on a real date and time. A key that is not 14
// characters forming a valid date and time comes back unchanged, without a lookup.
QString clsRebate::freeKey(const QString& key) const
{
    // Counted on the key's own calendar form, so that no clock change skips or repeats a key.
    QDateTime when(QDate::fromString(key.left(8), QStringLiteral("yyyyMMdd")),
                   QTime::fromString(key.mid(8), QStringLiteral("HHmmss")), Qt::UTC);
    if (key.size() != 14 || !when.isValid())
        return key;
    QString candidate = key;
    for (;;) {
        // A separate snapshot for each candidate leaves the object's own set where it is.
        auto taken =
            platform::dao::OpenRecordset(mainDatabase(), rebatesschema::OneRebateQuery,
                                         {Variant(candidate)}, platform::dao::dbOpenSnapshot);
        if (taken->Eof())
            return candidate;
        when = when.addSecs(1);
        candidate = when.toString(KeyForm);
    }
}

void clsRebate::Update()
{
    // Fetched once, before the Eof() test, so that a closed set is reopened and the test sees the
    // row as the database holds it now.
    platform::dao::Recordset& rs = set();
    QString key = mRebateID;
    // Only an added row has its key checked for being free. An existing row is edited under the
    // key in mRebateID.
    if (rs.Eof()) {
        key = freeKey(mRebateID);
        rs.AddNew();
    } else {
        rs.MoveFirst();
        rs.Edit();
    }
    // The values only fill the pending row; nothing is stored until rs.Update() below.
    auto put = [&rs](const char* name, const Variant& value) {
        rs.SetField(QLatin1String(name), value);
    };
    put("RebateID", key);
    put("RebateName", mRebateName);
    put("Address", mAddress);
    put("PhoneNumber", mPhoneNumber);
    put("Email", optionalText(mEmail));
    put("WebSite", optionalText(mWebSite));
    put("ProductName", mProductName);
    put("PurchasePrice", mPurchasePrice);
    put("ExpDate", dateValue(mExpDate));
    put("DatePurchased", dateValue(mDatePurchased));
    put("LocationPurchased", optionalText(mLocationPurchased));
    put("RebateAmount", mRebateAmount);
    put("PostagePrice", mPostagePrice);
    put("CouponAmount", mCouponAmount);
    put("DateSent", dateValue(mDateSent));
    put("DateDue", dateValue(mDateDue));
    put("AmountReceived", mAmountReceived);
    put("FollowupDate", dateValue(mFollowupDate));
    put("FollowupPostage", mFollowupPostage);
    put("DateReceived", dateValue(mDateReceived));
    put("Rejected", mRejected);
    put("ReasonRejected", optionalText(mReasonRejected));
    put("Deleted", mDeleted);
    put("Remarks", optionalText(mRemarks));
    rs.Update();
    // Set only after the commit. From here on, a reopened set finds the row just written, where a
    // new record's first key would still match nothing.
    mSetKey = key;

    // True only when freeKey() had to move a new row's key. The form's key box must follow,
    // because RefreshFromRebateForm() reads the key from there and would otherwise open the row
    // that already had the old key.
    if (key != mRebateID) {
        mRebateID = key;
        if (auto* form = platform::Forms::FindAs<RebateKeyBox>(formnames::frmRebate))
            form->SetRebateKeyText(key);
    }
}

void clsRebate::RefreshFromRebateForm()
{
    if (!modUtilities::IsFormLoaded(formnames::frmRebate))
        return;
    auto* form = platform::Forms::FindAs<RebateKeyBox>(formnames::frmRebate);
    if (!form)
        platform::Raise(platform::errors::ObjectRequired, QStringLiteral("clsRebate"));
    const QString key = form->RebateKeyText();
    if (key.isEmpty())
        return;
    // If opening the new key raises, the old key stays in mSetKey, so set() can still reopen the
    // earlier row. On success, load() replaces every member, including edits not yet saved.
    mSet->Close();
    open(key);
    load();
}

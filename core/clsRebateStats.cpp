/*
 * Reads the rebates not marked deleted in one forward pass and adds each row into the object's
 * counts and currency totals. GetStats and Init both run that same pass; the getters then read the
 * fields it filled. The fields are added to and never reset here, so a second run on one object
 * would count the rows again on top of the first. An amount too large for currency throws, which
 * ends the pass, is logged and gives false.
 */
#include "clsRebateStats.h"

#include "cLogErr.h"
#include "modMain.h"
#include "platform/dao/recordset.h"
#include "platform/error.h"

#include <cmath>

using platform::Currency;
using platform::Variant;

namespace {

[[noreturn]] void overflow()
{
    throw platform::Error(platform::errors::Overflow, QStringLiteral("Overflow"),
                          QStringLiteral("clsRebateStats"));
}

// A money field as currency, Null as 0; an amount beyond the currency range overflows.
Currency money(const Variant& value)
{
    if (platform::IsNull(value))
        return {};
    const double units = std::round(value.toDouble() * Currency::Scale);
    // The test must come before the cast: converting a double outside the 64-bit range to an
    // integer is undefined. The limit 9.2e18 lies just under the largest 64-bit value, about
    // 9.223e18, and NaN or infinity is refused too.
    if (!std::isfinite(units) || std::fabs(units) >= 9.2e18)
        overflow();
    return Currency::fromUnits(std::int64_t(units));
}

} // namespace

bool clsRebateStats::GetStats()
{
    return GetStatistics();
}

void clsRebateStats::Init()
{
    GetStatistics();
}

bool clsRebateStats::GetStatistics()
{
    using namespace platform::dao;
    bool result = false;
    std::unique_ptr<Recordset> rs;
    try {
        if (!modMain::gdbMain)
            throw platform::Error(platform::errors::ObjectRequired,
                                  QStringLiteral("Object required"),
                                  QStringLiteral("clsRebateStats"));
        rs = OpenRecordset(*modMain::gdbMain,
                           QStringLiteral("SELECT * FROM Rebates WHERE Deleted = 0"), {},
                           dbOpenSnapshot);
        // Eof and Bof are both true only for an empty recordset; the result then stays false and
        // nothing is logged.
        if (!(rs->Eof() && rs->Bof())) {
            const int purchasePrice = rs->FieldIndex(QStringLiteral("PurchasePrice"));
            const int couponAmount = rs->FieldIndex(QStringLiteral("CouponAmount"));
            const int postagePrice = rs->FieldIndex(QStringLiteral("PostagePrice"));
            const int followupPostage = rs->FieldIndex(QStringLiteral("FollowupPostage"));
            const int amountReceived = rs->FieldIndex(QStringLiteral("AmountReceived"));
            const int rejected = rs->FieldIndex(QStringLiteral("Rejected"));
            const int rebateAmount = rs->FieldIndex(QStringLiteral("RebateAmount"));

            // Every row is counted as the pass reads it: learning the count first would
            // take a second pass.
            while (!rs->Eof()) {
                // Counted before the amounts are converted, so a row whose amount overflows is
                // already in this count when the pass stops.
                ++mCountPurchases;
                const Variant received = rs->Fields(amountReceived);
                const Variant followup = rs->Fields(followupPostage);
                const Variant rejectedValue = rs->Fields(rejected);
                mTotalSpent += money(rs->Fields(purchasePrice));
                mTotalCoupons += money(rs->Fields(couponAmount));
                mTotalPostage += money(rs->Fields(postagePrice));
                mTotalFollowupPostage += money(followup);
                mTotalReceived += money(received);

                // A Null is neither above 0, nor 0, nor true.
                const bool hasReceived = !platform::IsNull(received);
                const double receivedAmount = hasReceived ? received.toDouble() : 0;
                const bool isRejected =
                    !platform::IsNull(rejectedValue) && rejectedValue.toDouble() != 0;
                // Rejection goes before pending, yet a rejected row with money received still
                // counts as received below. A Null AmountReceived on a row not rejected is neither
                // pending nor received.
                if (isRejected) {
                    ++mCountRejections;
                    mTotalRejected += money(rs->Fields(rebateAmount));
                } else if (hasReceived && !(receivedAmount > 0)) {
                    ++mCountPending;
                }
                if (hasReceived && receivedAmount > 0)
                    ++mCountReceived;
                if (!platform::IsNull(followup) && followup.toDouble() > 0)
                    ++mCountFollowups;
                // Narrower than pending: with RebateAmount 20, AmountReceived 0 and Rejected 0,
                // pending grows by 1 and outstanding by 20; with Rejected Null, only pending
                // grows.
                if (hasReceived && receivedAmount == 0 && !platform::IsNull(rejectedValue) &&
                    !isRejected)
                    mTotalOutstanding += money(rs->Fields(rebateAmount));
                rs->MoveNext();
            }
            result = true;
        }
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const platform::Error*>(&e);
        const QString description = error ? error->description() : QString::fromUtf8(e.what());
        LogError(e, QStringLiteral("clsRebateStats"), QStringLiteral("GetStatistics()"),
                 QStringLiteral("Error Compiling Stats"),
                 QStringLiteral("Unable to compile statistics. ") + description);
        result = false;
    }
    // Closing stands outside the first try so that it also follows a failed pass; its own failure
    // leaves the result alone. rs is null when opening failed.
    try {
        if (rs)
            rs->Close();
    } catch (...) {
    }
    return result;
}

/*
 * Checks the texts of a rebate record against twelve rules in a fixed order and returns the first
 * one broken, with its message, box and tab. Rules 1 to 4 demand fields that must be filled, 5 to
 * 9 demand fields that depend on one another, and 10 to 12 compare dates with Date Sent. Texts are
 * fetched through the caller's function as each rule needs them. A text that cannot be read as a
 * date or an amount is not a broken rule but an error raised to the caller.
 */
#include "editor/recordrules.h"

#include "editor/rebatefieldtable.h"
#include "platform/currency.h"
#include "platform/dates.h"
#include "platform/errors.h"

namespace recordrules {

namespace {

// These values are the indexes in rebatefields::Fields and must change together with that table;
// they are also what Rule::box carries back to the form.
enum Box {
    PurchasePrice = 2,
    RebateAmount = 4,
    DateSent = 5,
    PostagePrice = 6,
    AmountReceived = 8,
    DateDue = 9,
    DateReceived = 10,
    FollowupDate = 11,
    FollowupPostage = 12,
    ProductName = 14,
    RebateName = 20,
};

QDate dateOf(const QString& text)
{
    const auto date = platform::ParseDate(text);
    if (!date)
        platform::Raise(platform::errors::TypeMismatch, QStringLiteral("frmRebate"));
    return *date;
}

// Tells a real amount from none: an empty text and a zero amount both give false, so a box left at
// 0 does not demand its date.
bool nonZeroAmount(const QString& text)
{
    if (text.isEmpty())
        return false;
    const auto amount = platform::Currency::parse(text);
    if (!amount)
        platform::Raise(platform::errors::TypeMismatch, QStringLiteral("frmRebate"));
    return amount->units() != 0;
}

Rule rule(int number, int box, const char* text, const char* title, const QString& tab)
{
    return {number, box, QString::fromLatin1(text), QString::fromLatin1(title), tab};
}

} // namespace

std::optional<Rule> FirstBrokenRule(const std::function<QString(int)>& text)
{
    using rebatefields::FollowupInfo;
    using rebatefields::ProductInfo;
    using rebatefields::RebateInfo;
    const auto empty = [&](int box) { return text(box).isEmpty(); };

    if (empty(RebateName))
        return rule(1, RebateName, "You must enter a Rebate Name before saving the record.",
                    "Missing Rebate Name", RebateInfo);
    if (empty(ProductName))
        return rule(2, ProductName, "You must enter a Product Name before saving the record.",
                    "Missing Product Name", ProductInfo);
    if (empty(PurchasePrice))
        return rule(3, PurchasePrice, "You must enter a Purchase Price before saving the record.",
                    "Missing Purchase Price", ProductInfo);
    if (empty(RebateAmount))
        return rule(4, RebateAmount, "You must enter a Rebate Amount before saving the record.",
                    "Missing Rebate Amount", RebateInfo);
    // Rules 5 and 6 tie Date Sent and Date Due together: either one alone breaks a rule. A postage
    // amount other than zero also needs Date Sent.
    if (!empty(DateSent) && empty(DateDue))
        return rule(5, DateDue, "You must enter a Date Due before saving the record.",
                    "Missing Date Due", RebateInfo);
    if (empty(DateSent) && (!empty(DateDue) || nonZeroAmount(text(PostagePrice))))
        return rule(6, DateSent, "You must enter a Date Sent before saving the record.",
                    "Missing Date Sent", RebateInfo);
    if (empty(DateReceived) && nonZeroAmount(text(AmountReceived)))
        return rule(7, DateReceived, "You must enter a Date Received before saving the record.",
                    "Missing Date Received", RebateInfo);
    // Here an amount of 0 is enough, since only an empty box breaks the rule; rule 7 in turn lets
    // 0 stand without a date.
    if (!empty(DateReceived) && empty(AmountReceived))
        return rule(8, AmountReceived,
                    "You must enter an Amount Received before saving the record.",
                    "Missing Amount Received", RebateInfo);
    // This works one way only: a followup date without postage passes.
    if (empty(FollowupDate) && nonZeroAmount(text(FollowupPostage)))
        return rule(9, FollowupDate, "You must enter a Followup Date before saving the record.",
                    "Missing Followup Date", FollowupInfo);
    // The last three rules all measure against Date Sent. Leaving here also keeps dateOf from
    // raising an error on its empty text.
    if (empty(DateSent))
        return std::nullopt;
    // An empty box passes, and so does the same day. With Date Sent 03/10/2024, a Date Due of
    // 03/10/2024 passes and 03/09/2024 breaks rule 11.
    const auto sentAfter = [&](int box) {
        return !empty(box) && dateOf(text(DateSent)) > dateOf(text(box));
    };
    if (sentAfter(DateReceived))
        return rule(10, DateReceived, "Date Received must be greater than the Date Sent.",
                    "Dates Invalid", RebateInfo);
    if (sentAfter(DateDue))
        return rule(11, DateDue, "Date Due must be greater than the Date Sent.", "Dates Invalid",
                    RebateInfo);
    if (sentAfter(FollowupDate))
        return rule(12, FollowupDate, "Followup Date must be greater than the Date Sent.",
                    "Dates Invalid", FollowupInfo);
    return std::nullopt;
}

} // namespace recordrules

/*
 * Answers lookups about the record form's boxes from the constant Fields table and fixed lists of
 * column names. FieldOf finds a box's row by its index, KindOf sorts a column name into the kind
 * that decides its key rules, and TabOfPanel turns a panel number into a tab key.
 */
#include "editor/rebatefieldtable.h"

namespace rebatefields {

const Field* FieldOf(int index)
{
    // The rows stand in tab order, so the index has to be searched for: 20 is found in the first
    // row, 21 in none.
    for (const Field& f : Fields)
        if (f.index == index)
            return &f;
    return nullptr;
}

Kind KindOf(const QString& dataField)
{
    static const char* const dates[] = {"DateSent",     "DateReceived",  "DateDue",
                                        "FollowupDate", "DatePurchased", "ExpDate"};
    static const char* const money[] = {"RebateAmount",   "PurchasePrice",   "PostagePrice",
                                        "AmountReceived", "FollowupPostage", "CouponAmount"};
    for (const char* d : dates)
        if (dataField == QLatin1String(d))
            return Kind::Date;
    for (const char* m : money)
        if (dataField == QLatin1String(m))
            return Kind::Money;
    if (dataField == QLatin1String("PhoneNumber"))
        return Kind::Phone;
    return Kind::Other;
}

QString TabOfPanel(int panel)
{
    switch (panel) {
    case 0:
        return ProductInfo;
    case 1:
        return RebateInfo;
    case 2:
        return FollowupInfo;
    default:
        // NoPanel (-1) ends here too, so the key box has a null tab key.
        return {};
    }
}

} // namespace rebatefields

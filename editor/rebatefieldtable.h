#pragma once

#include <QString>
#include <array>

// The record form's boxes as designed: which field of Rebates each one shows, where it stands,
// what it is for, and the kind of box its field makes it. Needs no widgets.
namespace rebatefields {

// The tabs, by key (each key equals its caption), in their order: panel i is tab i + 1's.
inline const QString ProductInfo = QStringLiteral("Product Info");
inline const QString RebateInfo = QStringLiteral("Rebate Info");
inline const QString FollowupInfo = QStringLiteral("Followup Info");
inline constexpr int NoPanel = -1; // the key box, in the status strip below the tabs

// How a box takes keys and is checked, by the field it is bound to.
enum class Kind { Date, Money, Phone, Other };

struct Field {
    int index;             // of txtFields
    const char* dataField; // the column of Rebates
    int tabIndex;          // its label's is one less
    const char* label;     // "&" marks the access key
    const char* status;    // shown while the box has the focus
    bool multiLine;
    int panel; // picTabs index
};

// The text boxes in tab order, the key box last.
inline constexpr std::array<Field, 22> Fields = {{
    {20, "RebateName", 1, "&Rebate Name:", "Name of rebate offer...", false, 1},
    {0, "Address", 3, "Addr&ess:", "Address where rebate mailed...", true, 1},
    {13, "PhoneNumber", 5, "&Phone Number:", "Rebate contact phone number...", false, 1},
    {7, "Email", 8, "&Email:", "Contact email address...", false, 1},
    {22, "WebSite", 11, "&Web Site:", "Rebate web site address...", false, 1},
    {4, "RebateAmount", 14, "Rebate A&mount:", "Rebate amount due...", false, 1},
    {19, "ExpDate", 16, "Expiration Date:", "Expiration date of rebate offer...", false, 1},
    {17, "Remarks", 18, "Remar&ks:", "Remarks for this rebate offer...", true, 1},
    {5, "DateSent", 20, "Date Se&nt:", "Date rebate was mailed...", false, 1},
    {6, "PostagePrice", 22, "Po&stage Price:", "Cost of mailing rebate...", false, 1},
    {9, "DateDue", 24, "Da&te Due:", "Date rebate is due...", false, 1},
    {10, "DateReceived", 26, "Date Recei&ved:", "Date rebate was received...", false, 1},
    {8, "AmountReceived", 28, "Amount Rec&'d:", "Rebate amount received...", false, 1},
    {14, "ProductName", 30, "Product &Name:", "Name of product purchased...", false, 0},
    {1, "DatePurchased", 32, "Date P&urchased:", "Date product was purchased...", false, 0},
    {2, "PurchasePrice", 34, "Purc&hase Price:", "Price you paid for product...", false, 0},
    {3, "CouponAmount", 36, "Coupon A&mount:", "Amount of savings from coupons...", false, 0},
    {15, "LocationPurchased", 38, "&Location Purchased:", "Location where product purchased...",
     true, 0},
    {11, "FollowupDate", 40, "&Followup Date:", "Date followup request mailed...", false, 2},
    {12, "FollowupPostage", 42, "Followup &Postage:", "Cost of followup postage...", false, 2},
    {16, "ReasonRejected", 45, "R&eason Rejected:", "Reason your request was rejected...", true, 2},
    // No box follows its label in tab order.
    {18, "RebateID", 48, "RebateID:", "", false, NoPanel},
}};

// The box of that index of txtFields; null for an index that has none (21 is a check box).
const Field* FieldOf(int index);
// The kind of box a field makes.
Kind KindOf(const QString& dataField);
// The tab key of a panel.
QString TabOfPanel(int panel);

} // namespace rebatefields

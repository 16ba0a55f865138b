#pragma once

#include <QString>

// The program's fixed outside addresses, kept in one place.
namespace addresses {

inline const QString ProductWebSite = QStringLiteral("https://www.pennivox.example/");
inline const QString PartnerSubscriptionPage =
    QStringLiteral("https://partner.pennivox.example/subscriptions.htm?RefID=PVX100");
inline const QString SupportEmail = QStringLiteral("support@pennivox.example");
inline const QString SuggestionEmail = QStringLiteral("suggestions@pennivox.example");
inline const QString PostalAddress = QStringLiteral("VORN, PO Box 1000, Sample City");

} // namespace addresses

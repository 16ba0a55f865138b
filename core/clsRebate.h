#pragma once

#include "platform/dao/recordset.h"

#include <QString>
#include <memory>

// One row of Rebates for the record form: 24 properties named like the columns and the
// updatable set the object owns. Dates are held as text in the short date form.
//
// Creation opens an empty set when modMain::gbNewRebate is set, else the row whose key the
// switchboard's selected item carries; it raises when the switchboard offers no key. Every
// operation but release passes its errors on. A set that a compaction closed is opened again by
// the key of the row it held on the database that is open then, so a record form's edits still
// save.
class clsRebate {
public:
    clsRebate();
    // Closes the set; a row begun and not committed is dropped. Never raises.
    ~clsRebate();
    clsRebate(const clsRebate&) = delete;
    clsRebate& operator=(const clsRebate&) = delete;

    void AddNew();
    void Cancel();
    // Reopens the set on the record form's key box and loads the members again; does
    // nothing while the form is not loaded or its key box is empty.
    void RefreshFromRebateForm();
    void Requery();
    // Writes the 24 members into the set's row (a new one when the set is empty) and commits
    // it. A new row whose key is taken takes the next free second.
    void Update();

    const QString& Address() const { return mAddress; }
    void SetAddress(QString vData) { mAddress = std::move(vData); }
    double AmountReceived() const { return mAmountReceived; }
    void SetAmountReceived(double vData) { mAmountReceived = vData; }
    double CouponAmount() const { return mCouponAmount; }
    void SetCouponAmount(double vData) { mCouponAmount = vData; }
    const QString& DateDue() const { return mDateDue; }
    void SetDateDue(QString vData) { mDateDue = std::move(vData); }
    const QString& DatePurchased() const { return mDatePurchased; }
    void SetDatePurchased(QString vData) { mDatePurchased = std::move(vData); }
    const QString& DateReceived() const { return mDateReceived; }
    void SetDateReceived(QString vData) { mDateReceived = std::move(vData); }
    const QString& DateSent() const { return mDateSent; }
    void SetDateSent(QString vData) { mDateSent = std::move(vData); }
    bool Deleted() const { return mDeleted; }
    void SetDeleted(bool vData) { mDeleted = vData; }
    const QString& Email() const { return mEmail; }
    void SetEmail(QString vData) { mEmail = std::move(vData); }
    const QString& ExpDate() const { return mExpDate; }
    void SetExpDate(QString vData) { mExpDate = std::move(vData); }
    const QString& FollowupDate() const { return mFollowupDate; }
    void SetFollowupDate(QString vData) { mFollowupDate = std::move(vData); }
    double FollowupPostage() const { return mFollowupPostage; }
    void SetFollowupPostage(double vData) { mFollowupPostage = vData; }
    const QString& LocationPurchased() const { return mLocationPurchased; }
    void SetLocationPurchased(QString vData) { mLocationPurchased = std::move(vData); }
    const QString& PhoneNumber() const { return mPhoneNumber; }
    void SetPhoneNumber(QString vData) { mPhoneNumber = std::move(vData); }
    double PostagePrice() const { return mPostagePrice; }
    void SetPostagePrice(double vData) { mPostagePrice = vData; }
    const QString& ProductName() const { return mProductName; }
    void SetProductName(QString vData) { mProductName = std::move(vData); }
    double PurchasePrice() const { return mPurchasePrice; }
    void SetPurchasePrice(double vData) { mPurchasePrice = vData; }
    const QString& ReasonRejected() const { return mReasonRejected; }
    void SetReasonRejected(QString vData) { mReasonRejected = std::move(vData); }
    double RebateAmount() const { return mRebateAmount; }
    void SetRebateAmount(double vData) { mRebateAmount = vData; }
    const QString& RebateID() const { return mRebateID; }
    void SetRebateID(QString vData) { mRebateID = std::move(vData); }
    const QString& RebateName() const { return mRebateName; }
    void SetRebateName(QString vData) { mRebateName = std::move(vData); }
    bool Rejected() const { return mRejected; }
    void SetRejected(bool vData) { mRejected = vData; }
    const QString& Remarks() const { return mRemarks; }
    void SetRemarks(QString vData) { mRemarks = std::move(vData); }
    const QString& WebSite() const { return mWebSite; }
    void SetWebSite(QString vData) { mWebSite = std::move(vData); }

private:
    void open(const QString& key);
    platform::dao::Recordset& set();
    void load();
    QString freeKey(const QString& key) const;

    std::unique_ptr<platform::dao::Recordset> mSet;
    // The key the set was opened with, or of the row it wrote.
    QString mSetKey;
    QString mRebateName;
    QString mAddress;
    QString mRebateID;
    QString mPhoneNumber;
    QString mEmail;
    QString mWebSite;
    QString mProductName;
    double mPurchasePrice = 0;
    QString mDatePurchased;
    double mRebateAmount = 0;
    double mPostagePrice = 0;
    double mCouponAmount = 0;
    QString mDateSent;
    QString mDateDue;
    double mAmountReceived = 0;
    QString mFollowupDate;
    double mFollowupPostage = 0;
    QString mDateReceived;
    bool mRejected = false;
    QString mReasonRejected;
    QString mRemarks;
    QString mExpDate;
    QString mLocationPurchased;
    bool mDeleted = false;
};

#pragma once

#include "platform/currency.h"

// The statistics of all rebates that are not deleted, computed in one pass. Every computation
// uses a new object: create it, call Init, read the figures.
class clsRebateStats {
public:
    // True when the pass over the rows completed; false when there were none or it failed.
    bool GetStats();
    // Computes the figures; a failure is logged and the figures keep what they had reached.
    void Init();

    int CountFollowups() const { return mCountFollowups; }
    int CountPending() const { return mCountPending; }
    int CountPurchases() const { return mCountPurchases; }
    int CountReceived() const { return mCountReceived; }
    int CountRejections() const { return mCountRejections; }
    platform::Currency TotalCoupons() const { return mTotalCoupons; }
    platform::Currency TotalFollowupPostage() const { return mTotalFollowupPostage; }
    platform::Currency TotalOutstanding() const { return mTotalOutstanding; }
    platform::Currency TotalPostage() const { return mTotalPostage; }
    platform::Currency TotalReceived() const { return mTotalReceived; }
    platform::Currency TotalRejected() const { return mTotalRejected; }
    platform::Currency TotalSpent() const { return mTotalSpent; }

private:
    bool GetStatistics();

    platform::Currency mTotalSpent;
    platform::Currency mTotalCoupons;
    platform::Currency mTotalPostage;
    platform::Currency mTotalFollowupPostage;
    platform::Currency mTotalReceived;
    platform::Currency mTotalOutstanding;
    platform::Currency mTotalRejected;
    // 32-bit counts: 16-bit counters would fail at 32,767 rebates.
    int mCountReceived = 0;
    int mCountPending = 0;
    int mCountFollowups = 0;
    int mCountPurchases = 0;
    int mCountRejections = 0;
};

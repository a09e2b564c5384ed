#pragma once
// The test double of the importer's store: it keeps the records in memory
// and refuses what it is told to.

#include <optional>
#include <string>
#include <vector>

#include "record_store.h"

namespace billingtest {

class MemoryStore : public billing::RecordStore {
public:
    // Records added, and whether they were kept by commit.
    std::vector<billing::BillingRecord> records;
    bool begun = false;
    bool committed = false;
    bool rolledBack = false;

    // Refusals to give: at begin, at the add of the n-th record (1-based), at commit.
    std::optional<billing::StoreError> refuseBegin;
    int refuseRecord = 0;
    std::optional<billing::StoreError> refusal;
    std::optional<billing::StoreError> refuseCommit;

    void begin() override {
        if (refuseBegin) {
            throw *refuseBegin;
        }
        begun = true;
    }
    void add(const billing::BillingRecord& record) override {
        if (refuseRecord == static_cast<int>(records.size()) + 1) {
            throw *refusal;
        }
        records.push_back(record);
    }
    void commit() override {
        if (refuseCommit) {
            throw *refuseCommit;
        }
        committed = true;
    }
    void rollback() noexcept override {
        records.clear();
        rolledBack = true;
    }
};

}  // namespace billingtest

#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/check.hpp"

// For as long as it lives, broken contracts are noted here instead of stopping the test, and the
// site that broke one takes its safe way out; the handler before comes back at the end.
class RecordBrokenContracts {
  public:
    RecordBrokenContracts()
        : before_(eng::setContractHandler([this](const eng::BrokenContract& c) { broken.push_back(c); })) {}
    ~RecordBrokenContracts() { eng::setContractHandler(std::move(before_)); }
    RecordBrokenContracts(const RecordBrokenContracts&) = delete;
    RecordBrokenContracts& operator=(const RecordBrokenContracts&) = delete;

    // The messages, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const eng::BrokenContract& c : broken) out.push_back(c.message);
        return out;
    }

    std::vector<eng::BrokenContract> broken;

  private:
    eng::ContractHandler before_;
};

// Thrown by ThrowOnBrokenContract: for a contract whose site has no way out (a gone object
// dereferenced), so that EXPECT_THROW can expect it.
struct ContractBrokenError : std::logic_error {
    using std::logic_error::logic_error;
};

class ThrowOnBrokenContract {
  public:
    ThrowOnBrokenContract()
        : before_(eng::setContractHandler(
              [](const eng::BrokenContract& c) { throw ContractBrokenError(c.message); })) {}
    ~ThrowOnBrokenContract() { eng::setContractHandler(std::move(before_)); }
    ThrowOnBrokenContract(const ThrowOnBrokenContract&) = delete;
    ThrowOnBrokenContract& operator=(const ThrowOnBrokenContract&) = delete;

  private:
    eng::ContractHandler before_;
};

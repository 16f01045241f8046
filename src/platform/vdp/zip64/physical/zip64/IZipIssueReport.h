#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace norvel::platform::zip64 {

// Issue codes of the entry checks; one entry can carry several.
enum ZipEntryIssue : std::uint32_t {
    eUnsupportedMethod = 0x0001,
    eUnsupportedVersion = 0x0002,
    eReservedFlags = 0x0004,
    eEncryptionVersion = 0x0008,
    eStrongEncryption = 0x0010,
    ePatchedDataVersion = 0x0020,
    eVersionMismatch = 0x0040,
    eFlagsMismatch = 0x0080,
    eMethodMismatch = 0x0100,
    eCrcMismatch = 0x0200,
    eNameLengthMismatch = 0x0400,
    eNameMismatch = 0x0800,
    eDataCrcInconsistent = 0x1000,
    eChecksumFailed = 4096,
    eTrailingData = 8192,
};

// Collects the issues the archive checks find; the empty name stands for the
// archive itself.
class IZipIssueReport {
public:
    virtual ~IZipIssueReport() = default;
    virtual void reserved() {}
    virtual void addIssue(const char* name, std::uint32_t code) = 0;
    virtual std::uint32_t getIssues(const char* name) const = 0;
    virtual bool hasIssues() const = 0;
};

// The plain report: codes OR-ed per name.
class ZipIssueReport final : public IZipIssueReport {
public:
    void addIssue(const char* name, std::uint32_t code) override { m_issues[name] |= code; }
    std::uint32_t getIssues(const char* name) const override
    {
        auto found = m_issues.find(name);
        return found == m_issues.end() ? 0 : found->second;
    }
    bool hasIssues() const override { return !m_issues.empty(); }
    const std::map<std::string, std::uint32_t>& issues() const { return m_issues; }

private:
    std::map<std::string, std::uint32_t> m_issues;
};

} // namespace norvel::platform::zip64

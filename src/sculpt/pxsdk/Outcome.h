#pragma once
// The result of every SDK operation that can fail: a code from 0 to 49
// with a fixed message. Codes 0 (success), 2 (nothing to do) and 3
// (success with a noted irregularity) are not failures.

namespace QPX {

class IMP_OUTCOME
{
public:
    explicit IMP_OUTCOME(int nCode);
    virtual ~IMP_OUTCOME() = default;
    int get_code() const { return m_nCode; }
    const char* get_error_string() const { return m_pMessage; }
    bool ok() const;
    bool succeeded() const;

private:
    void set_message_from_code();

    friend class OUTCOME;
    int m_nCode;
    // A static text of the message table; never owned.
    const char* m_pMessage = "";
};

class OUTCOME
{
public:
    explicit OUTCOME(int nCode);
    OUTCOME(const OUTCOME& other);
    OUTCOME& operator=(const OUTCOME& other);
    virtual ~OUTCOME();

    int get_code() const;
    const char* get_error_string() const;
    IMP_OUTCOME* get_impl() const { return m_pImpl; }
    bool ok() const;
    bool succeeded() const;

private:
    IMP_OUTCOME* m_pImpl;
};

} // namespace QPX

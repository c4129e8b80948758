// A command: an SQL statement run on a session, its result read as a rowset into
// the accessor's fields. Without a statement, Open runs the row class's default
// command (DEFINE_COMMAND).
#pragma once
#include <type_traits>
#include "oledb/Rowset.h"
#include "oledb/Session.h"

namespace oledb {

namespace detail {
template <class T, class = void>
struct HasDefaultCommand : std::false_type
{
};
template <class T>
struct HasDefaultCommand<T, std::void_t<decltype(T::GetDefaultCommand())>> : std::true_type
{
};
template <class T>
const char* DefaultCommandOf()
{
    if constexpr (HasDefaultCommand<T>::value)
        return T::GetDefaultCommand();
    else
        return nullptr;
}
}  // namespace detail

template <class TAccessor>
class CCommand : public TAccessor, public CRowset
{
public:
    // Prepares and starts the statement; the first MoveNext (or MoveFirst) gives
    // the first row. Fails on an error in the statement.
    HRESULT Open(const CSession& session, const char* sql = nullptr)
    {
        Close();
        if (!session.IsOpen())
            return E_UNEXPECTED;
        if (sql == nullptr)
            sql = detail::DefaultCommandOf<TAccessor>();
        if (sql == nullptr)
            return E_INVALIDARG;
        return Prepare(session.GetConnection(), sql, this->GetBindings());
    }
};

}  // namespace oledb

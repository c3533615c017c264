#include "SalesTrends.h"

Result<std::vector<std::string>> SalesTrends::importedDays(const std::string&, const std::string&)
{
    return std::vector<std::string>{};
}

#include "RevenueImport.h"

int main(int argc, char* argv[])
{
    return cli::runRevenueImport(argc, argv);
}

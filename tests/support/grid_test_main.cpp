// The main of the test programs that use the grid: the drop-down editors and the office servers
// first, as the program registers them, then the tests.
#include "dropdown/grid_drop_down_editors.h"
#include "platform/office/office_servers.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    gw::RegisterGridDropDownEditors();
    gw::RegisterOfficeServers();
    return RUN_ALL_TESTS();
}

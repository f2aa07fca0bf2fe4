#pragma once
// The network status the services layer reads before network work, and the monitor's
// settings as the services root gives them.

#include "quillarc/framework/INetworkConnectivityMonitor.hpp"

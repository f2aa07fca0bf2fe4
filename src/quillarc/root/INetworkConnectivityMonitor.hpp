#pragma once
// The connectivity monitor as the services layer sees it.

#include "quillarc/framework/INetworkConnectivityMonitor.hpp"

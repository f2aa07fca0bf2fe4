#pragma once

#include "quillarc/auth/profiles/UserPresenceModels.hpp"

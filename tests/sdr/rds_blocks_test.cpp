#include <gtest/gtest.h>

#include "platform/sdr/rds_blocks.h"

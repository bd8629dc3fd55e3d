// Resource ids of the control tests' own resources (test_resources.rc).
#pragma once

#define kRle8Bitmap 201
#define kPlain8Bitmap 202
#define kShortTable8Bitmap 203
#define kRgb24Bitmap 204
#define kTestStrip 301
#define kDamagedRle8Bitmap 205

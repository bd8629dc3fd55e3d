// What a project keeps of one instance, as a fixed little-endian record that
// every build reads alike (32-bit and 64-bit, Windows and Linux): the 18
// integer values, the bypass switch and the program's name. The A/B compare,
// Undo and the current preset stay out of it: they are the editor's working
// memory of a session, never automated and never part of the program, and a
// project that brought them back would restore a setting nobody hears.
//
// The layout, 108 bytes:
//   0   4  magic "ZTRS"
//   4   4  version, 1
//   8  72  the 18 values in ParamId order, signed 32-bit
//  80   4  flags: bit 0 the bypass switch; the other bits 0
//  84  24  the program's name, ending in a 0 byte, the rest 0
// Portable: no format's header; CLAP and VST 3 both store this record.
#pragma once

#include "core/program_name.h"
#include "model/parameter_table.h"

#include <cstddef>
#include <cstdint>

class PluginCore;

struct StateRecord {
    std::int32_t values[kNumParams];
    bool bypassed;
    char programName[ProgramName::kNameSize];
};

constexpr std::uint32_t kStateRecordVersion = 1;
constexpr std::size_t kStateRecordSize = 108;

// The instance's current state, and the state put back into an instance.
StateRecord captureState(const PluginCore& core);
void applyState(const StateRecord& record, PluginCore& core);

// The record's bytes.
void writeStateRecord(const StateRecord& record, std::uint8_t (&bytes)[kStateRecordSize]);

// Reads exactly kStateRecordSize bytes. False, leaving *record as it was,
// for any other size, another magic or version, a value outside its
// parameter's range, an unknown flag, or a name without its ending 0.
bool readStateRecord(const std::uint8_t* bytes, std::size_t size, StateRecord* record);

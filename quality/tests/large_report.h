#pragma once
// A resolved-tickets report large enough for the weekly run to show its
// progress for a while: one work list, `boletas` tickets of 50 technicians.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

inline void writeLargeReport(const std::filesystem::path& file, int boletas) {
    std::ofstream out(file, std::ios::binary);
    out << "SISTEMA DE BOLETAS - REPORTE DE BOLETAS RESUELTAS\r\n"
        << "LISTA DE TRABAJO CENTRAL NORTE - REPARACION\r\n"
        << "DE FECHA 27/02/26 A 05/03/26 23:59:59\r\n\r\n"
        << "     #       BOLETA          CREADA          RESUELTA             TECNICO ESTADO  "
           "PRIOR\r\n"
        << std::string(87, '-') << "\r\n";
    for (int i = 0; i < boletas; ++i) {
        char line[128];
        std::snprintf(line, sizeof line,
                      "%6d       %-7d         %02d/03/26 08:15  %02d/03/2026 10:40:00  T%02d     "
                      "CERRADA    %2d\r\n",
                      i + 1, 4500000 + i, 1 + i % 4, 2 + i % 4, i % 50, 1 + i % 99);
        out << line;
    }
    out << "FIN DE LISTA CENTRAL NORTE - REPARACION\r\n\r\n";
}

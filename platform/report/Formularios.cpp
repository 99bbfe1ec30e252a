/*
 * Keeps one program-wide list of paper forms and one selection, held as a form name and a paper
 * number. The functions find forms by exact name, and adding refuses a name already in the list.
 * Callers get copies; the selected size reaches a report only when AplicaFormularioSelecionado
 * writes it into the page set-up, so that call has to come before generation.
 */
#include "platform/report/Formularios.h"

#include <QPrinterInfo>
#include <algorithm>

#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Saida.h"

namespace report {

namespace {

struct Estado {
    std::vector<FormularioPapel> formularios;
    QString selecionado;
    int papel = 0;
};

std::vector<FormularioPapel> Iniciais() {
    return {{QStringLiteral("A4"), 210000, 297000}, {QStringLiteral("Carta"), 215900, 279400}};
}

Estado& estado() {
    static Estado e{Iniciais(), QString(), 0};
    return e;
}

// The iterator points into the live vector, so adding or erasing a form invalidates it. The
// comparison is case-sensitive: "a4" does not find "A4".
auto Procura(const QString& nome) {
    auto& f = estado().formularios;
    return std::find_if(f.begin(), f.end(), [&](const FormularioPapel& p) { return p.Nome == nome; });
}

}  // namespace

bool ImpressoraInstalada() {
    return !textprint::PastaSaida().isEmpty() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::vector<FormularioPapel> Formularios() {
    return estado().formularios;
}

bool ExcluiFormulario(const QString& nome) {
    auto it = Procura(nome);
    if (it == estado().formularios.end()) return false;
    estado().formularios.erase(it);
    // The selection is held by name, so it has to go with its form; otherwise a form added later
    // under that name would come up already selected.
    if (estado().selecionado == nome) {
        estado().selecionado.clear();
        estado().papel = 0;
    }
    return true;
}

void AdicionaFormulario(const FormularioPapel& formulario) {
    if (formulario.Nome.isEmpty() || formulario.Largura <= 0 || formulario.Altura <= 0)
        throw rtl::Exception(QStringLiteral("O parâmetro está incorreto."));
    if (Procura(formulario.Nome) != estado().formularios.end())
        throw rtl::Exception(QStringLiteral("O formulário especificado já existe."));
    estado().formularios.push_back(formulario);
}

void SelecionaFormulario(const QString& nome, int numeroPapel) {
    if (Procura(nome) == estado().formularios.end())
        throw rtl::Exception(QStringLiteral("O formulário especificado não foi encontrado."));
    estado().selecionado = nome;
    estado().papel = numeroPapel;
}

std::optional<FormularioPapel> FormularioSelecionado() {
    auto it = Procura(estado().selecionado);
    if (estado().selecionado.isEmpty() || it == estado().formularios.end()) return std::nullopt;
    return *it;
}

int NumeroPapelSelecionado() {
    return FormularioSelecionado() ? estado().papel : 0;
}

void AplicaFormularioSelecionado(Report& relatorio) {
    const auto f = FormularioSelecionado();
    if (!f) return;
    // Landscape swaps the paper's sides in Width() and Height(), so portrait keeps the form's
    // width as the page's width. 215900 becomes 215.9 mm.
    relatorio.Page.Orientation = TOrientation::Portrait;
    relatorio.Page.PaperWidth = f->Largura / 1000.0;
    relatorio.Page.PaperHeight = f->Altura / 1000.0;
}

void RestauraFormularios() {
    estado() = Estado{Iniciais(), QString(), 0};
}

}  // namespace report

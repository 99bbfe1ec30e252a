#pragma once
// Fenwal's stand-alone form (72 x 83 at 10 cpi, the component's preview): products and services in two
// areas of the form, each with its total carried from sheet to sheet, the withheld income tax under the
// services, the ICMS of a public-body sale or the reduced-base lines, the service total and its ISS.
// The two-area walk is shared with Drusko's and Kestra's forms.

#include <QString>
#include <functional>

#include "platform/textprint/Estilos.h"

namespace data {
class Dataset;
class Query;
}  // namespace data
namespace formulario {
class TFormularioNota;
}
namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

namespace areas {

// Where a form puts its two areas and what it prints around them.
struct TFormaAreas {
    int linhaProdutos = 25, linhaServicos = 39;  // first rows of the areas
    int colunaDescricao = 8;
    textprint::TFonte estiloDescricao;
    // A description's first row takes `larguraDescricao` characters, each further row `larguraPeca`, at
    // most `pecas` further rows; the line budget counts pieces of `larguraDescricao`.
    int larguraDescricao = 27, larguraPeca = 32, pecas = 6;
    std::function<QString(const QString&)> peca;  // how a piece prints (as it is when empty)
    int colunaServico = 8, larguraServico = 27;
    textprint::TFonte estiloServico = textprint::comp12;
    // A service's second piece as it prints (through TiraAcentos when empty).
    std::function<QString(const QString& pedaco, bool segunda)> pecaServico;
    int linhasProduto = 10;    // product lines of a sheet before the services fill
    int linhasServico = 5;     // service lines of one fill
    // A service's second line never goes past the fill's last: the rest waits for the next sheet.
    bool paraNaUltimaLinha = true;
    bool linhaIrrf = true;     // the withheld income tax under a service
    int servicosRetidos = 12;  // the last product waits while more services than this are left
    int colunaTransporteProduto = 8, colunaTransporteServico = 2;
    // The item's fields on its row, but the description.
    std::function<void(formulario::TFormularioNota&, const data::Dataset& item, int linha)> item;
    // A service's values on the row where it starts.
    std::function<void(formulario::TFormularioNota&, const data::Dataset& servico, int linha)> servico;
    // A row of either query that is no item: it counts no line and adds to no total, it takes a product
    // row (printed by `produtoEspecial` when given) or is printed by `servicoEspecial` at the service row.
    std::function<bool(const data::Dataset& linha)> especial;
    std::function<void(const data::Dataset& linha, int linhaProduto)> produtoEspecial;
    std::function<void(const data::Dataset& linha, int linhaServico)> servicoEspecial;
    // After each fill of the service area.
    std::function<void()> aposServicos;
    // A sheet that goes on: its fills and stub; the sheet after it: its header.
    std::function<void()> fechaFolha;
    std::function<void()> abreFolha;
};

// The products and the services of one note walked over its sheets.
class TAreasNota {
  public:
    TAreasNota(formulario::TFormularioNota& p, const TFormaAreas& forma, data::Query& produtos, data::Query& servicos);
    // Every product and every service, changing sheets as the areas fill.
    void Percorre();
    // A further sheet: the carry lines, the fills, the next sheet's header and brought-forward lines.
    void MudaFolha();

    int linhaProduto = 0, linhaServico = 0;
    bool servicosNaFolha = false;  // the current sheet has lines in its service area
    double totalProdutos = 0, totalServicos = 0;
    bool comServicos = false;

  private:
    void ImprimeServicos();

    formulario::TFormularioNota& p_;
    const TFormaAreas& f_;
    data::Query& produtos_;
    data::Query& servicos_;
    int linhasProdutoFolha_ = 0;
    int orcamento_ = 0;
    int servicosRestantes_ = 0;
    QString pendente_;
    bool emCurso_ = false;
    bool irrfDevido_ = false;
    double somaIrrf_ = 0;
    bool cheia_ = false;
};

// The carrier's document: "." as it stands, one without any digit as stored, else as a CNPJ.
QString DocumentoTransportadora(const data::Dataset& nota);

}  // namespace areas

void ImprimeNotaAvulsaFenwal(ui::Component* owner, textprint::TRDprint* rd);

#pragma once
// Marvesk's return-note forms: its own form, the company-6 form its routine hands a return of company 6
// over to, and the MarveskCP form with its series-6 numbering. After the calling screen's print dialog,
// each return prints with the incoming note's number (MarveskCP: its own), its products, the discounts
// and body observations of the returned notes over sheets of 14 rows (13 after the brought-forward
// line), each continued sheet marked "Folha NN / NN - Continua...", the referenced notes at the foot and
// the write-back after its pages.

#include <functional>

namespace data {
class Database;
class Dataset;
}  // namespace data
namespace ui {
class Component;
}
namespace textprint {
class TRDprint;
}
namespace devolucao {
struct TMembroDevolucao;
}

void ImprimeNotaDevolucaoMarvesk(ui::Component* owner, textprint::TRDprint* rd);
void ImprimeNotaDevolucaoMarveskEmpresa6(ui::Component* owner, textprint::TRDprint* rd);
void ImprimeNotaDevolucaoMarveskCP(ui::Component* owner, textprint::TRDprint* rd);

namespace marvesk {

// Where one of the three forms prints (row, column); a column 0 is a field the form does not print.
struct TPosicoes {
    int colunas;  // of the page set before Abrir
    int xx[2], numero[2], natureza[2], codigoNatureza[2];
    int razao[2], cgc[2], emissao[2], endereco[2], bairro[2], cep[2], entrada[2];
    int cidade[2], fone[2], uf[2], inscricao[2];
    int linhaAntesItens, linhaAntesItensContinuacao, capacidadePrimeira;
    int codigo, descricao, peso, cst, unidade, quantidade, unitario, total, aliquota, aliquotaIpi, valorIpi;
    const char* mascaraAliquota;
    int autorizacao;  // row of the authorisation text of a continued sheet
    int totais1, totais2;
    // The carrier rows (transp1: name, freight type, plate; transp2: address, city, state) and the volumes
    // row, with their columns; the asterisks of the volumes row's boxes.
    int transp, transp1, tipoFrete, placa, transp2, enderecoT, cidadeT, ufT, volumes, especie, marca;
    int enchimento[3];
    int folha[2], rodape[2];
    bool pesos;       // the gross and net weights in the foot
    bool empresa6;    // the item query's IPI columns and observation rule
    const char* tag;  // the statements' tag, right after their first SELECT
};

// The member of one form, over Marvesk's rules.
devolucao::TMembroDevolucao Membro(const char* nome, const TPosicoes& p);

}  // namespace marvesk

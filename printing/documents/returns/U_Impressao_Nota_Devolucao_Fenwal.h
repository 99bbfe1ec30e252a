#pragma once
// Fenwal's and Drusko's return-note forms, one design with two tables: the incoming note's stored number,
// the rural property's address, the products with the discount and SUFRAMA rows of the returned notes
// over continued sheets (Fenwal 11 rows, Drusko 15) with filler and sheet marks, the referenced notes at
// the foot and the write-back after the return's pages. Fenwal asks the screen's print dialog and adds its
// stub line and the ICMS-group observations; Drusko shows the job in the preview.

namespace ui {
class Component;
}
#include "platform/textprint/Estilos.h"

namespace textprint {
class TRDprint;
}
namespace devolucao {
struct TMembroDevolucao;
}

void ImprimeNotaDevolucaoFenwal(ui::Component* owner, textprint::TRDprint* rd);
void ImprimeNotaDevolucaoDrusko(ui::Component* owner, textprint::TRDprint* rd);

namespace fenwal {

// Where one of the two forms prints.
struct TPosicoes {
    const char* nome;
    int linhas, colunas;
    textprint::TLPP lpp;
    textprint::TFonteTamanho fonte;
    bool estilos;  // Fenwal's styles; Drusko prints every text plain
    int xx[2], numero[2], natureza[2], codigoNatureza[2], razao[2], corteRazao, cgc[2], emissao[2];
    int endereco[2], corteEndereco, bairro[2], corteBairro, cep[2], entrada[2];
    int cidade[2], fone[2], uf[2], inscricao[2];
    int linhaAntesItens, capacidade;
    int codigo, descricao, natureza2, classificacao, cst, unidade, peso, quantidade, unitario, total, aliquota;
    const char* mascaraQuantidade;
    int totais1, totais2, base, imposto, totalProdutos, frete, despesas, ipi, valorTotal;
    int transp1, razaoT, tipoFrete, placa, cgcT, transp2, enderecoT, cidadeT, ufT, inscricaoT;
    int volumes, qtdVolumes, especie, pesoBruto, pesoLiquido;
    int notas, ultimaNota, colunaNotas;
    int folha[2], rodape[2];
    const char* prefixoFolha;  // "Folha " on Fenwal's mark
    bool continuaFolha;        // " - Continua..." after the mark of a sheet that goes on
};

// The member of one of the two forms (Fenwal's stub line, authorisation text and ICMS-group observations
// when `fenwal`).
devolucao::TMembroDevolucao Membro(const TPosicoes& p, bool fenwal);

}  // namespace fenwal

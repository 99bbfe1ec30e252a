#pragma once
// What the XML import screens write inside their save's transaction, once for every generation: the
// item rows added up into the note's items (one per material and remittance note), the item inserts
// with their taxes, the mappings the import learnt, and the payable titles. The generations differ in a
// few rules, given by the options; the defaults are the third generation's.
//
//     TOpcoesItensEntrada o;  o.impostoAutomatico = ...;  o.validaAlmoxarifado = [...](...) {...};
//     AgrupaItensEntrada(RxMemoryData, RxMemoryDataAux, o);          // W: the warehouse last met
//     for each row of RxMemoryData: AtualizaConversaoDePara(...);
//     InsereItensEntrada(Q_InsereItemNota, RxMemoryDataAux, nota, o);
//     GravaTitulosNotaEntrada(RxMTitulos, dados, opcoesTitulos);

#include <QString>
#include <QVariant>
#include <functional>

#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"

struct TOpcoesItensEntrada {
    // Aggregation.
    bool porNotaRemessa = true;            // the group key holds the remittance note besides the material
    bool impostoAutomatico = false;        // the automatic incoming tax rules decide the taxes
    bool apontamentoRemessa = false;       // the category records returns of remittance notes
    bool cte = false;                      // a CT-e: its rates are the first row's, its bases the note total
    bool exigeQuantidade = true;           // neither a return nor a complementary note
    bool stRetido = true;                  // retained-ST values and their format are carried
    bool pisCofinsPelaAliquota = true;     // a zero PIS/COFINS value is computed from rate and base
    bool quantidadeCaixa = true;           // the box quantity is carried
    // Inserts.
    double valorTotalNota = 0;             // the header's VALOR_TOTAL
    bool valorTotalComIpi = true;          // VALOR_TOTAL of an item adds its IPI
    bool situacaoIcmsPreenchida = false;   // SITUACAO_TRIBUTARIA_ICMS takes the ICMS code (else Null)
    bool destacaIpiDoMaterial = true;      // DESTACA_IPI_BASE_CALCULO_ICMS from the material (else 0)
    bool liberaPisCofins = false;          // the LIBERADO_VALOR_PIS/COFINS_NFE follow the mode too (else 0)
    bool basesCteDoItem = false;           // a CT-e item's ICMS and IPI bases are its own value (else the note total)
    bool cteBasesComoNFe = false;          // a CT-e item's bases follow the NF-e rule (the rounded sum when 0)
    bool ipiCreditadoSemValor = false;     // a credited IPI is written with VALOR_IPI 0
    bool recalculaValores = true;          // IPI, PIS and COFINS values recomputed from base and rate
    bool basesPeloValor = false;           // every base still 0 at the end becomes the value less the discount
    bool unitarioSemDesconto = false;      // VALOR_UNITARIO is the value before the discount over C (the value when C is 0),
                                           // QUANTIDADE_CONVERSAO the document's quantity whatever C is
    bool unidadeEntradaDoMaterial = false; // UNIDADE_ENTRADA is the own unit (else the stock unit)
    // Checks of each written item; the warehouse check false ends the save silently.
    std::function<bool(const QString& almoxarifado, const QString& material)> validaAlmoxarifado;
    std::function<void(const QString& unidade)> validaUnidade;
    // An item without quantity: empty raises the text; else called with it (it stops).
    std::function<void(const QString& texto)> semQuantidade;
    // QUANTIDADE_UND of the older generations (material, ProdutoQtde, C, unit); empty: C.
    std::function<double(double, double, double, const QString&)> quantidadeUnidade;
    // After each insert of a CT-e.
    std::function<void()> aposInserirCte;
    // Told each credit written as 1.
    std::function<void()> creditoGravado;
};

// The group mark ("Agrupar Qtde*") of the current row.
bool LinhaAgrupada(const data::Dataset& itens);

// Adds the rows of `itens` up into `aux`, one row per written item. Returns the warehouse met last (W).
double AgrupaItensEntrada(data::MemoryDataset& itens, data::MemoryDataset& aux, const TOpcoesItensEntrada& o);

// Inserts every row of `aux` as an item of the note through `insere` (its text is set here; its
// parameters stay for whoever reads them after an insert).
void InsereItensEntrada(data::Query& insere, data::MemoryDataset& aux, double sequencialNotaEntrada,
                        const TOpcoesItensEntrada& o);

struct TOpcoesDePara {
    bool unidadeMaiuscula = true;          // the supplier's unit is kept upper-cased
    bool atualizaCodigoSempre = false;     // the supplier code is updated even when another mapping has it
    bool pulaCodigoSemDigitos = true;      // a supplier code without digits keeps no mapping
    QString cgcFornecedor;                 // when set, the mapping is looked up for the supplier of this CNPJ
};

// The supplier's code of the current row's own material (nothing for a code without digits).
void AtualizaMaterialFornecedor(const data::Dataset& itens, double codigoFornecedor, const TOpcoesDePara& o);
// The unit conversion of the current row and, for an unmarked row, its four fiscal mappings.
void AtualizaConversaoDePara(const data::Dataset& itens, const QVariant& categoria, const TOpcoesDePara& o);

struct TDadosTitulosNota {
    double sequencialNotaEntrada = 0;
    QString numeroNota;
    QVariant dataEntrada;
    double codigoEmpresa = 0;
    double codigoEmpresaLocal = 0;
    double valorTotalNota = 0;             // nValotTotalNF
    QString nNF;
};

struct TOpcoesTitulos {
    bool comAdiantamentos = true;          // rows marked as advances tie an existing title to the note
    // An inactive supplier of a row: empty raises the error; else called with the text (it stops).
    std::function<void(const QString& texto)> fornecedorInativo;
};

// Writes the titles of `titulos` (sorted by due date here) for the note.
void GravaTitulosNotaEntrada(data::MemoryDataset& titulos, const TDadosTitulosNota& d, const TOpcoesTitulos& o);

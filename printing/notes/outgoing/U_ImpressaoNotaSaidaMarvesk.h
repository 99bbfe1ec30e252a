#pragma once
// The Marvesk forms (Marvesk, its company 6 and MarveskCP): continuous forms of 66 lines that print each
// note on a job of its own with its stored number, carry the items over numbered sheets ("A TRANSPORTAR" /
// "DE TRANSPORTE", the totals struck out), list the NCM codes after the items and in a grid at the foot,
// and close with the ICMS summary and the guideline prices or, for a customer without a state, the
// contract, the order note and the exchange rate. After each note the note is marked printed with its
// company's series and the order stamped with the print date. Each form is a position table.

#include <vector>

class TF_Nota_Faturada;

namespace marvesk {

struct Ponto {
    int linha = 0, coluna = 0;  // linha 0: not printed
};
struct Asteriscos {
    int linha, coluna, quantos;
};

struct Formulario {
    const char* tag;
    int colunas;
    bool gerenciador;
    bool portaPorTipo;       // the port of the note's billing type
    bool despachoEmpresa6;   // a company-6 note under the list's cursor goes to its own form
    bool dialogo;            // the print dialog before the run
    bool setupPorNota;
    // Header.
    Ponto xx, numero, natureza, operacao, nome, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf,
        inscricao, selo;
    // Items: first line, rows of the first sheet (one less on a sheet that brings the amount forward).
    int primeiraLinha, porFolha;
    bool semLacreVazio;  // the seal row of a single full stop is neither printed nor counted
    int colCodigo, colDescricao, colPeso, colClassificacao, colSituacao, colUnidade, colQuantidade, colUnitario,
        colTotal, colAliquota;
    const char* mascaraAliquota;
    int colAliquotaIpi, colValorIpi;  // 0: none
    int colTexto;
    // Pieces of the observations printed in three lines: start column of each piece and its length.
    int colPeca[3], tamPeca[3];
    // Continuation.
    Ponto autorizadaContinua;  // "EMISSAO AUTORIZADA..." on a carried sheet
    Ponto autorizadaUltima;    // and on the last sheet of a note of several
    std::vector<Asteriscos> asteriscos;
    Ponto folhaContinua;
    // Closing blocks after the items, each from its line at the earliest, all by `ultimaLinhaBlocos`.
    int linhaObservacoes;
    bool observacoesSoComBaseDiferente;
    bool observacaoPropria;  // the products' ICMS-group texts instead of the list's observations
    int linhaObservacaoPedido, corteObservacaoPedido;
    int ultimaLinhaBlocos;
    // Totals and carrier.
    int linhaTotais1, linhaTotais2;
    int linhaTransp1, linhaTransp2, linhaVolumes;
    int colTransportadora, colTipoFrete, colPlaca, colCidadeTransp, colUfTransp, colEspecie, colMarca, colBruto,
        colLiquido;
    Ponto pedido;
    // Additional data.
    int linhaResumo;            // heading of the ICMS summary
    int basePauta;              // the guideline heading: this line, or the next when the summary ends on it
    int ultimaPautaUmaFolha;    // last guideline line of a one-sheet note (one less otherwise)
    bool linhasFixasNS99;       // the installation's three lines instead of the guideline lines
    Ponto vencimentos;          // the due dates (0: none)
    Ponto contrato;
    int linhaObservacaoNota, pecasObservacaoNota;
    int linhaCotacao;           // 0: the line after the order note, from line 55, six pieces at most
    // Foot.
    Ponto folhaFinal;          // linha 0: the line the additional data left (56 domestic, 58 export)
    int linhaGrade;            // 0: the line after the sheet label
    int colGrade;
    Ponto cliente;
    int corteCliente;
    Ponto valorTotal;
    const char* rotuloTotalFinal;
    Ponto numeroCanhoto, localEntrega;
};

void Imprime(TF_Nota_Faturada& f, const Formulario& t);

extern const Formulario kMarvesk;

}  // namespace marvesk

void ImprimeNotaSaidaMarvesk(TF_Nota_Faturada** f);

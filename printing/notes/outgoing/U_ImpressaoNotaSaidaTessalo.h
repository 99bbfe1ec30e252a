#pragma once
// The Tessalo form and the routine its sister forms (Pelvor, Orlisa) print with: 100 rows of 165 columns,
// one job with the printer set-up per note, form numbers under the sequence lock or from the typed first
// number, four receivables with the numbers the write-back gives them, at most 20 lines of items, body
// texts and observations (counted before anything is placed; more refuse the note), the SUFRAMA
// registration or the ICMS summary and the tax price list, the NCM list, and Q_Atualiza_NotaC with the
// skip rule. Each form is a position table.

class TF_Nota_Faturada;

namespace tessalo {

struct Ponto {
    int linha = 0, coluna = 0;  // linha 0: not printed
};

struct Formulario {
    const char* tagPauta;
    bool marcaSaida;     // "XX" of the exit box at (6, 108)
    bool resumoENcm;     // the ICMS summary and the NCM list
    bool motorista;      // the loading list's driver instead of the carrier, and the substitution totals
    Ponto numero;        // expandido
    int linhaNatureza, linhaCliente, linhaEndereco, linhaSaida, linhaCidade;
    int baseFatura, deslocamentoVencimento;
    int linhaAntesItens;
    int colCodigo, colUnidade, colUnitario, colTotal, colAliquota;
    int linhaTotais1, linhaTotais2;
    int linhaTransp1, colTipoFrete, colPlaca, linhaTransp2;
    int linhaVolumes, colEspecie, colMarca, colBruto, colLiquido;
    Ponto pedido, suframa;
    int cabecalhoResumo, primeiraResumo;  // the summary's heading line and its first row
    int linhaPauta;                       // heading line H of the tax price list
    int linhaNcm;
};

void Imprime(TF_Nota_Faturada** f, const Formulario& t);

}  // namespace tessalo

void ImprimeNotaSaidaTessalo(TF_Nota_Faturada** f);

#pragma once
// Page properties and text styles of the dot-matrix printer component, with the names the layouts use.

#include <initializer_list>

namespace textprint {

// Lines per inch (TamanhoQteLPP).
enum TLPP { Seis = 6, Oito = 8 };

// Default characters per inch (FonteTamanhoPadrao); the value is the pitch.
enum TFonteTamanho { S05cpp = 5, S10cpp = 10, S12cpp = 12, S15cpp = 15, S17cpp = 17, S20cpp = 20 };

// State of the preview's print button (OpcoesPreview.BotaoImprimir).
enum TBotaoImprimir { Ativo, Inativo, Invisivel };

// What happens to accented letters: Transliterate and SemAcento print them as plain letters, for
// printers without accents; Acentuado sends them in code page 850.
enum TAcentuacao { Transliterate, Acentuado, SemAcento };

// Members of the ImpF style set, with their bit values.
enum TEstilo : unsigned {
    negrito = 1,
    italico = 2,
    sublinhado = 4,
    expandido = 8,
    normal = 16,
    comp12 = 32,
    comp17 = 64,
    comp20 = 128,
    comp15 = 256,
};

// A style set, written as the layouts write it: ImpF(10, 5, texto, {negrito, comp17}).
class TFonte {
  public:
    constexpr TFonte() = default;
    constexpr TFonte(TEstilo e) : bits_(e) {}
    TFonte(std::initializer_list<TEstilo> estilos) {
        for (TEstilo e : estilos) bits_ |= e;
    }
    static constexpr TFonte DeBits(unsigned bits) {
        TFonte f;
        f.bits_ = bits & 511u;
        return f;
    }
    constexpr bool Contem(TEstilo e) const { return (bits_ & e) != 0; }
    constexpr unsigned Bits() const { return bits_; }
    // "normal" alone is the same as no style at all.
    constexpr unsigned Efetivos() const { return bits_ & ~unsigned(normal); }
    constexpr bool Simples() const { return Efetivos() == 0; }
    // Pitch of a text in this style on a page whose default pitch is cpiPadrao. A compressed style
    // names its own pitch; expanded halves the pitch (a 5 cpi page is pica expanded, so its plain text
    // is expanded already and a compressed text on it is not, unless it says so).
    double Cpi(int cpiPadrao) const;
    // Base pitch before expansion, and whether the text prints expanded, on such a page.
    int PassoBase(int cpiPadrao) const;
    bool Expandido(int cpiPadrao) const;
    bool Comprimido() const { return Contem(comp12) || Contem(comp15) || Contem(comp17) || Contem(comp20); }
    friend constexpr bool operator==(TFonte a, TFonte b) { return a.Efetivos() == b.Efetivos(); }

  private:
    unsigned bits_ = 0;
};

}  // namespace textprint

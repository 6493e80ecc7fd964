// Reference side of the MS-NRBF interop test, built with mcs and run with mono by SerialInteropTest.
//
//   write <dir>  for each case: <case>.mono.bin (BinaryFormatter's bytes) and <case>.expect.txt (its dump)
//   dump <dir>   for each <case>.ours.bin: deserialise, write <case>.ours.txt (or <case>.ours.err)
//
// The dump is a canonical text both sides produce: hash tables sorted by key, record fields sorted by
// name, floats as bits, reference objects numbered on first sight so shared references show.
// The assembly is built as "Korvane.GameApp" so its library name is the one the game's records carry.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace VellTools.Common.DataStore {
    public enum DataStoreKey {
        MuteSound = 1, MuteMusic = 2, Balance = 3, FirstPlayFlag = 4, UserLevelData = 5,
        Language = 10, BackendIntegrationData = 12, FacebookId = 13, Version = 20, BoosterGifts = 23,
        OldUser = 24, RateUsCancelCount = 30, NewBalance = 34, SessionCount = 37, UnlimitedLives = 45,
        OneDollarPackageDisabled = 51
    }
}

namespace VellGames.Korvane.Helpers.DataHelpers {
    public enum State { PreGame = 1, InGame = 2, EndGame = 3, General = 4 }
}

namespace VellGames.Korvane.DataHelpers.Data {
    using VellGames.Korvane.Helpers.DataHelpers;

    [Serializable] public struct UserLevelData {
        public bool IsPassed; public bool IsUnLocked; public int LevelNo; public int Score; public int StarsWon;
        public bool IsSynced;
    }
    [Serializable] public struct NameData { public string Name; public int ChangeCount; public string Avatar; }
    [Serializable] public class PackageInfo {
        public int PackageId { get; set; } public State State { get; set; } public int Amount { get; set; }
        public string Name { get; set; } public bool IsFree { get; set; } public string Time { get; set; }
    }
    [Serializable] public class PriceData {
        public float RealPrice { get; set; } public string PriceString { get; set; }
        public string ProductId { get; set; } public string CurrencyCode { get; set; }
    }
    [Serializable] public class LifeServerTimeData { public bool IsTimeEverRecieved; public int ServerDiffSecond; }
    [Serializable] public struct UserUnlimitedLivesData { public DateTime EndTime; public double DurationInHours; }
    [Serializable] public class UserLevelTryCountData { public Dictionary<int, int> tryMap = new Dictionary<int, int>(); }
    [Serializable] public class OptionalValues { public int? Count; public bool? Flag; public long Big; public byte Small; }
    // A record of another build, which the game does not bind.
    [Serializable] public class RetiredOffer { public int OfferId; public string Title; public List<int> Prices; }
    // An enumeration of another build, which the game does not bind either.
    public enum RetiredKind { Spring = 1, Autumn = 4 }
}

public enum InventoryItemType { Coin = 1, Hammer = 9, Thunder = 10, Life = 20 }

[Serializable] public class SaveData {
    public int DailyDay; public bool TodayEnter; public List<bool> FreeIsget; public List<int> TodayTask;
    public int RandomProp; public List<string> BallKey; public DateTime StoreDiamondDate;
}

public static class Program {
    static readonly string[] Cases = { "enum_table", "string_table", "once_table", "records" };

    static object Build(string name) {
        switch (name) {
            case "enum_table": return EnumTable();
            case "string_table": return StringTable();
            case "once_table": return OnceTable();
            case "records": return Records();
        }
        throw new ArgumentException(name);
    }

    static Hashtable EnumTable() {
        var levels = new Dictionary<int, VellGames.Korvane.DataHelpers.Data.UserLevelData>();
        levels[1] = new VellGames.Korvane.DataHelpers.Data.UserLevelData { IsPassed = true, IsUnLocked = true, LevelNo = 1, Score = 1200, StarsWon = 3, IsSynced = true };
        levels[2] = new VellGames.Korvane.DataHelpers.Data.UserLevelData { IsUnLocked = true, LevelNo = 2 };
        var gifts = new Dictionary<int, bool>();
        gifts[12] = true;
        gifts[15] = false;
        var t = new Hashtable();
        t[VellTools.Common.DataStore.DataStoreKey.MuteSound] = true;
        t[VellTools.Common.DataStore.DataStoreKey.MuteMusic] = false;
        t[VellTools.Common.DataStore.DataStoreKey.UserLevelData] = levels;
        t[VellTools.Common.DataStore.DataStoreKey.FacebookId] = "fb-\u00e9\u4e2d-1";
        t[VellTools.Common.DataStore.DataStoreKey.Version] = "1.4.2";
        t[VellTools.Common.DataStore.DataStoreKey.BoosterGifts] = gifts;
        t[VellTools.Common.DataStore.DataStoreKey.RateUsCancelCount] = 2;
        t[VellTools.Common.DataStore.DataStoreKey.NewBalance] = 250;
        t[VellTools.Common.DataStore.DataStoreKey.SessionCount] = -7;
        t[VellTools.Common.DataStore.DataStoreKey.UnlimitedLives] = null;
        t[VellTools.Common.DataStore.DataStoreKey.OneDollarPackageDisabled] =
            new VellGames.Korvane.DataHelpers.Data.UserUnlimitedLivesData {
                EndTime = new DateTime(637000000000000000L, DateTimeKind.Utc), DurationInHours = 6.5 };
        return t;
    }

    static Hashtable StringTable() {
        var shared = new List<int> { 3, 5, 8 };
        var save = new SaveData {
            DailyDay = 4, TodayEnter = true, FreeIsget = new List<bool> { true, false, false },
            TodayTask = new List<int>(), RandomProp = -1, BallKey = new List<string> { "ball_1", null, "ball_7" },
            StoreDiamondDate = new DateTime(638000000000000000L, DateTimeKind.Local)
        };
        var packages = new List<VellGames.Korvane.DataHelpers.Data.PackageInfo> {
            new VellGames.Korvane.DataHelpers.Data.PackageInfo { PackageId = 4, State = VellGames.Korvane.Helpers.DataHelpers.State.InGame, Amount = 30, Name = "pack", IsFree = false, Time = "1700000000000" },
            null
        };
        var prices = new Dictionary<string, VellGames.Korvane.DataHelpers.Data.PriceData>();
        prices["coins_1"] = new VellGames.Korvane.DataHelpers.Data.PriceData { RealPrice = 0.99f, PriceString = "$0.99", ProductId = "coins_1", CurrencyCode = "USD" };
        var inventory = new Dictionary<InventoryItemType, int>();
        inventory[InventoryItemType.Coin] = 500;
        inventory[InventoryItemType.Hammer] = 2;
        var tries = new VellGames.Korvane.DataHelpers.Data.UserLevelTryCountData();
        tries.tryMap[7] = 3;
        var t = new Hashtable();
        t["dp_sessioncount"] = 12;
        t["dp_tenlivesab"] = false;
        t["Pass_VIP_data"] = new DateTime(637500000000000000L, DateTimeKind.Utc);
        t["Task_data"] = new DateTime(637400000000000000L, DateTimeKind.Unspecified);
        t["Sign_data"] = new DateTime(637300000000000000L, DateTimeKind.Local);
        t["select_ball_name"] = "ball_3";
        t["game_platform_id"] = "";
        t["coin_add_block_index"] = shared;
        t["coin_add_block_index_copy"] = shared;
        t["save_data"] = save;
        t["dp_nick_name_data"] = new VellGames.Korvane.DataHelpers.Data.NameData { Name = "Player", ChangeCount = 1, Avatar = null };
        t["dp_buy_package_info"] = packages;
        t["dp_payment_packages"] = prices;
        t["dp_get_inventory"] = inventory;
        t["dp_key_ab_dictionary"] = new Dictionary<string, bool>();
        t["dp_levelmovemap"] = new Dictionary<string, int> { { "12", -1 }, { "40", 3 } };
        t["dp_transaction_set"] = new List<string>();
        t["dp_life_time_data"] = new VellGames.Korvane.DataHelpers.Data.LifeServerTimeData { IsTimeEverRecieved = true, ServerDiffSecond = -42 };
        t["dp_leveltrycountdata"] = tries;
        t["ratio"] = 0.1;
        t["MuteSound"] = null;
        return t;
    }

    static Hashtable OnceTable() {
        var t = new Hashtable();
        t["first_open"] = 1;
        t["ab_test_2"] = 3;
        t["tutorial \"quoted\" \\ name"] = 1;
        return t;
    }

    // A main save file in which two entries hold a record the game does not bind: without them it is the
    // table in <case>.expect.txt.
    static Hashtable UnboundEntries(bool withUnbound) {
        var t = new Hashtable();
        t["dp_sessioncount"] = 12;
        t["select_ball_name"] = "ball_3";
        t["dp_nick_name_data"] = new VellGames.Korvane.DataHelpers.Data.NameData { Name = "Player", ChangeCount = 1 };
        if (withUnbound) {
            var offer = new VellGames.Korvane.DataHelpers.Data.RetiredOffer { OfferId = 3, Title = "spring", Prices = new List<int> { 1, 2 } };
            t["retired_offer"] = offer;
            t["retired_offers"] = new List<VellGames.Korvane.DataHelpers.Data.RetiredOffer> { offer, null };
            // Keyed by the unbound enumeration: the dictionary's comparer record names it too.
            t["retired_kinds"] = new Dictionary<VellGames.Korvane.DataHelpers.Data.RetiredKind, int> {
                { VellGames.Korvane.DataHelpers.Data.RetiredKind.Spring, 2 } };
            t["retired_kind_list"] = new List<VellGames.Korvane.DataHelpers.Data.RetiredKind> {
                VellGames.Korvane.DataHelpers.Data.RetiredKind.Autumn };
        }
        return t;
    }

    static object Records() {
        return new List<VellGames.Korvane.DataHelpers.Data.OptionalValues> {
            new VellGames.Korvane.DataHelpers.Data.OptionalValues { Count = 5, Flag = null, Big = long.MinValue, Small = 255 },
            new VellGames.Korvane.DataHelpers.Data.OptionalValues { Count = null, Flag = true, Big = 1L << 40, Small = 0 },
        };
    }

    // ---- the canonical dump ----

    class Dumper {
        readonly Dictionary<object, int> seen = new Dictionary<object, int>(new Identity());
        readonly StringBuilder sb = new StringBuilder();

        class Identity : IEqualityComparer<object> {
            public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
            public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
        }

        public static string Of(object o) { var d = new Dumper(); d.Dump(o); return d.sb.ToString(); }

        static string Bits(float f) { return "0x" + BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }
        static string Bits(double d) { return "0x" + BitConverter.ToUInt64(BitConverter.GetBytes(d), 0).ToString("x16"); }

        static string Quote(string s) {
            var b = new StringBuilder("\"");
            foreach (char c in s) {
                if (c == '"' || c == '\\') b.Append('\\').Append(c);
                else if (c < 0x20) b.Append("\\u").Append(((int)c).ToString("x4"));
                else b.Append(c);
            }
            return b.Append('"').ToString();
        }

        static string TypeName(Type t) { return t.FullName; }

        // Returns true when the object was dumped before (and only its number is written).
        bool Mark(object o) {
            int id;
            if (seen.TryGetValue(o, out id)) { sb.Append('#').Append(id); return true; }
            id = seen.Count + 1;
            seen[o] = id;
            sb.Append('#').Append(id).Append('=');
            return false;
        }

        void Dump(object o) {
            if (o == null) { sb.Append("null"); return; }
            Type t = o.GetType();
            if (o is bool) { sb.Append((bool)o ? "bool:true" : "bool:false"); return; }
            if (o is byte) { sb.Append("byte:").Append((byte)o); return; }
            if (o is int) { sb.Append("int:").Append((int)o); return; }
            if (o is long) { sb.Append("long:").Append((long)o); return; }
            if (o is float) { sb.Append("float:").Append(Bits((float)o)); return; }
            if (o is double) { sb.Append("double:").Append(Bits((double)o)); return; }
            if (o is string) { sb.Append("str:").Append(Quote((string)o)); return; }
            if (o is DateTime) { var d = (DateTime)o; sb.Append("date:").Append(d.Ticks).Append(':').Append(d.Kind); return; }
            if (t.IsEnum) { sb.Append("enum:").Append(TypeName(t)).Append(':').Append(Convert.ToInt64(o)); return; }
            if (t.IsPrimitive) throw new NotSupportedException(t.FullName);
            if (o is Hashtable) {
                if (Mark(o)) return;
                var h = (Hashtable)o;
                var entries = new List<KeyValuePair<string, object>>();
                foreach (DictionaryEntry e in h) entries.Add(new KeyValuePair<string, object>(Of(e.Key), e.Value));
                entries.Sort((a, b) => string.CompareOrdinal(a.Key, b.Key));
                sb.Append("hashtable{");
                for (int i = 0; i < entries.Count; ++i) {
                    if (i > 0) sb.Append(',');
                    sb.Append(entries[i].Key).Append("=>");
                    Dump(entries[i].Value);
                }
                sb.Append('}');
                return;
            }
            if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) {
                if (Mark(o)) return;
                sb.Append("list<").Append(TypeName(t.GetGenericArguments()[0])).Append(">[");
                bool first = true;
                foreach (object x in (IList)o) { if (!first) sb.Append(','); first = false; Dump(x); }
                sb.Append(']');
                return;
            }
            if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(Dictionary<,>)) {
                if (Mark(o)) return;
                var args = t.GetGenericArguments();
                sb.Append("dict<").Append(TypeName(args[0])).Append(',').Append(TypeName(args[1])).Append(">{");
                bool first = true;
                foreach (DictionaryEntry e in (IDictionary)o) {
                    if (!first) sb.Append(','); first = false;
                    Dump(e.Key); sb.Append("=>"); Dump(e.Value);
                }
                sb.Append('}');
                return;
            }
            if (t.IsArray) {
                if (Mark(o)) return;
                sb.Append("array<").Append(TypeName(t.GetElementType())).Append(">[");
                bool first = true;
                foreach (object x in (Array)o) { if (!first) sb.Append(','); first = false; Dump(x); }
                sb.Append(']');
                return;
            }
            if (!t.IsValueType && Mark(o)) return;
            var fields = t.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)
                .OrderBy(f => f.Name, StringComparer.Ordinal).ToList();
            sb.Append("rec:").Append(TypeName(t)).Append('{');
            for (int i = 0; i < fields.Count; ++i) {
                if (i > 0) sb.Append(',');
                sb.Append(fields[i].Name).Append('=');
                Dump(fields[i].GetValue(o));
            }
            sb.Append('}');
        }
    }

    static readonly Encoding Utf8 = new UTF8Encoding(false);

    public static int Main(string[] args) {
        if (args.Length != 2) { Console.Error.WriteLine("usage: write|dump <dir>"); return 2; }
        string dir = args[1];
        var formatter = new BinaryFormatter();
        if (args[0] == "write") {
            foreach (string name in Cases) {
                object o = Build(name);
                using (var s = File.Create(Path.Combine(dir, name + ".mono.bin"))) formatter.Serialize(s, o);
                File.WriteAllText(Path.Combine(dir, name + ".expect.txt"), Dumper.Of(o), Utf8);
            }
            using (var s = File.Create(Path.Combine(dir, "unbound_entries.mono.bin"))) formatter.Serialize(s, UnboundEntries(true));
            File.WriteAllText(Path.Combine(dir, "unbound_entries.expect.txt"), Dumper.Of(UnboundEntries(false)), Utf8);
            return 0;
        }
        if (args[0] == "dump") {
            foreach (string name in Cases) {
                string input = Path.Combine(dir, name + ".ours.bin");
                if (!File.Exists(input)) continue;
                try {
                    object o;
                    using (var s = File.OpenRead(input)) o = formatter.Deserialize(s);
                    File.WriteAllText(Path.Combine(dir, name + ".ours.txt"), Dumper.Of(o), Utf8);
                } catch (Exception e) {
                    File.WriteAllText(Path.Combine(dir, name + ".ours.err"), e.ToString(), Utf8);
                }
            }
            return 0;
        }
        Console.Error.WriteLine("unknown command " + args[0]);
        return 2;
    }
}

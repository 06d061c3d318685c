-- What the ranking window and its rows share: the number of commanders and the chosen tab.
return {COUNT = 10000, TABS = 3, tab = 1}
